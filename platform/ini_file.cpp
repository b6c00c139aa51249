/*
 * Handles INI text as a vector of lines, so an edit changes only the lines it touches and
 * everything else, comments included, is written back unchanged. LoadIniFile splits the file,
 * FindSection and FindKeyLine locate lines by case-insensitive name, and the readers derive values
 * from those lines. SetIniValue edits the vector before SaveIniFile joins it with the file's line
 * ends. The path-based calls load the file afresh each time; WritePrivateProfileString holds a
 * process mutex and a file lock across load, change and save.
 */
#include "platform/ini_file.h"

#include <cstdint>
#include <mutex>

#include "platform/file_io.h"
#include "platform/file_lock.h"
#include "platform/text_util.h"

namespace {

// Means "not found" for line indices; no real index reaches it.
constexpr size_t kNone = static_cast<size_t>(-1);

// A section header "[name]" gives its trimmed name; other lines give nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
  // Text after ']' is ignored, and a '[' line with no ']' takes the rest as its name: "[ Main ] x"
  // gives "Main".
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return TrimBlanks(line.substr(0, line.find(']')));
}

// A "key=value" line gives the trimmed key; comments and other lines give nullopt.
std::optional<std::string_view> KeyName(std::string_view line) {
  line = TrimBlanks(line);
  size_t eq = line.find('=');
  // The checks run on the trimmed line, so " ; a=b" is a comment even though it holds '='.
  if (line.empty() || line.front() == ';' || line.front() == '[' || eq == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(0, eq));
}

// The lines of the first section of that name: [header, end).
struct SectionRange {
  size_t Header = kNone;
  size_t End = kNone;
};

// Once the first matching header is seen, the next header of any name ends the range, so later
// sections with the same name are never reached. Example: lines [A], x=1, [B], [a] searched for
// "a" give Header 0 and End 2.
SectionRange FindSection(const IniFile& ini, std::string_view section) {
  SectionRange range;
  for (size_t i = 0; i < ini.Lines.size(); ++i) {
    std::optional<std::string_view> name = SectionName(ini.Lines[i]);
    if (!name) continue;
    if (range.Header != kNone) {
      range.End = i;
      return range;
    }
    if (EqualsNoCase(*name, section)) range.Header = i;
  }
  // A matched section with no header after it runs to the end of the file.
  if (range.Header != kNone) range.End = ini.Lines.size();
  return range;
}

size_t FindKeyLine(const IniFile& ini, const SectionRange& range, std::string_view key) {
  if (range.Header == kNone) return kNone;
  // The scan starts after the header and the first matching key wins, so later duplicates in the
  // section are shadowed.
  for (size_t i = range.Header + 1; i < range.End; ++i) {
    std::optional<std::string_view> name = KeyName(ini.Lines[i]);
    if (name && EqualsNoCase(*name, key)) return i;
  }
  return kNone;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Refuses input that would read back differently once written as a line: a ']' would end a section
// header early, and an '=' would split a key elsewhere.
bool ValidChange(std::string_view section, const char* key, const char* value) {
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
  if (key) {
    std::string_view k = TrimBlanks(key);
    if (k.empty() || k.front() == '[' || k.front() == ';' || HasLineBreak(k) || k.find('=') != std::string_view::npos)
      return false;
  }
  return value == nullptr || !HasLineBreak(value);
}

// Serialises writers within this process around the FileLock each one takes.
std::mutex gWriteMutex;

}  // namespace

// The IniFile is reset first, so after an unreadable file the caller still holds an empty one; a
// missing file counts as success.
bool LoadIniFile(const std::string& path, IniFile* ini) {
  *ini = IniFile{};
  std::string text, error;
  ReadFileResult result = ReadWholeFile(path, &text, &error);
  if (result != kReadFileOk) return result == kReadFileMissing;
  std::string_view rest = text;
  while (!rest.empty()) {
    // Splits on '\n' only. The loop stops when rest is empty, so "a\nb\n" gives two lines and no
    // empty third one.
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // Only the first line decides CrLf; later lines also lose a trailing '\r' but do not change
      // the choice.
      if (ini->Lines.empty()) ini->CrLf = true;
    }
    ini->Lines.emplace_back(line);
  }
  return true;
}

std::optional<std::string> FindIniValue(const IniFile& ini, std::string_view section, std::string_view key) {
  size_t line = FindKeyLine(ini, FindSection(ini, section), key);
  if (line == kNone) return std::nullopt;
  std::string_view text = ini.Lines[line];
  // The value starts after the first '=', so it may itself hold '='. One pair of matching quotes
  // is stripped: "x" in double quotes gives x, while a double quote closed by a single quote is
  // kept whole.
  std::string_view value = TrimBlanks(text.substr(text.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string IniString(const IniFile& ini, std::string_view section, std::string_view key, std::string_view defaultValue,
                      size_t bufferSize) {
  if (bufferSize == 0) return {};
  std::optional<std::string> value = FindIniValue(ini, section, key);
  // bufferSize - 1 leaves room for the caller's terminator: bufferSize 5 keeps at most 4 bytes,
  // fewer when a UTF-8 character would be split.
  return std::string(CutUtf8(value ? std::string_view(*value) : defaultValue, bufferSize - 1));
}

int IniInt(const IniFile& ini, std::string_view section, std::string_view key, int defaultValue) {
  std::optional<std::string> value = FindIniValue(ini, section, key);
  if (!value || value->empty()) return defaultValue;
  std::string_view text = TrimBlanks(*value);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Unsigned arithmetic: overlong numbers wrap around instead of overflowing.
  uint32_t result = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      break;
    // Parsing stops at the first non-digit: "12ab" gives 12, "0x1G" gives 1, and "-" or "0x" alone
    // give 0.
    result = result * base + digit;
  }
  // Negation is done in uint32_t and then converted: "-5" gives 0u - 5, which reads back as -5.
  return static_cast<int>(negative ? 0u - result : result);
}

// Keys come back as the file spells them, duplicates included.
std::vector<std::string> IniKeys(const IniFile& ini, std::string_view section) {
  std::vector<std::string> keys;
  SectionRange range = FindSection(ini, section);
  if (range.Header == kNone) return keys;
  for (size_t i = range.Header + 1; i < range.End; ++i)
    if (std::optional<std::string_view> name = KeyName(ini.Lines[i])) keys.emplace_back(*name);
  return keys;
}

// There are three cases, in order: a null key removes the first matching section from its header
// to End; a null value removes the first matching key line; otherwise the key is rewritten in
// place or added.
bool SetIniValue(IniFile* ini, std::string_view section, const char* key, const char* value) {
  if (!ValidChange(section, key, value)) return false;
  std::vector<std::string>& lines = ini->Lines;
  SectionRange range = FindSection(*ini, section);
  if (key == nullptr) {
    if (range.Header != kNone)
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.Header),
                  lines.begin() + static_cast<std::ptrdiff_t>(range.End));
    return true;
  }
  size_t line = FindKeyLine(*ini, range, key);
  if (value == nullptr) {
    if (line != kNone) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
    return true;
  }
  if (line != kNone) {  // keep the key as the file spells it
    // The whole line is rebuilt, so blanks and quotes around the old value are dropped.
    lines[line] = std::string(*KeyName(lines[line])) + "=" + value;
    return true;
  }
  // A new key is written trimmed, with no blanks around '='.
  std::string entry = std::string(TrimBlanks(key)) + "=" + value;
  if (range.Header == kNone) {
    // A blank line separates the new section from a non-blank last line; an empty file gets none.
    if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(TrimBlanks(section)) + "]");
    lines.push_back(entry);
    return true;
  }
  // After the section's last non-blank line, so blank lines before the next section stay there.
  size_t at = range.End;
  while (at > range.Header + 1 && TrimBlanks(lines[at - 1]).empty()) --at;
  // Example: header at 2, a key at 3, a blank at 4 and the next header at 5. End is 5, at steps
  // back to 4, and the entry lands before the blank line.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
  return true;
}

bool SaveIniFile(const IniFile& ini, const std::string& path, std::string* error) {
  // Every line, the last included, is followed by the one line end the file was read with.
  const char* end = ini.CrLf ? "\r\n" : "\n";
  std::string text;
  for (const std::string& line : ini.Lines) text += line + end;
  return WriteFileAtomically(path, text, error);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    size_t bufferSize, const std::string& path) {
  IniFile ini;
  // The load result is ignored: an unreadable file reads as empty and gives the defaults.
  LoadIniFile(path, &ini);
  return IniString(ini, section, key, defaultValue, bufferSize);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path) {
  IniFile ini;
  LoadIniFile(path, &ini);
  return IniInt(ini, section, key, defaultValue);
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::string& path) {
  IniFile ini;
  LoadIniFile(path, &ini);
  return IniKeys(ini, section);
}

bool WritePrivateProfileString(std::string_view section, const char* key, const char* value, const std::string& path) {
  // The mutex is taken before the file lock, so every writer in this process takes them in the
  // same order.
  std::lock_guard<std::mutex> lock(gWriteMutex);
  FileLock fileLock(path);  // another process may change the file between our read and our write
  IniFile ini;
  // An unreadable file would be replaced by the one line written here: refuse instead.
  if (!LoadIniFile(path, &ini)) return false;
  std::string error;
  // A refused change returns before anything is written; the save's error text is not passed on.
  return SetIniValue(&ini, section, key, value) && SaveIniFile(ini, path, &error);
}
