/*
 * Keeps a text file headed by REGEDIT4 that holds the values of one key, loaded into a
 * RegistryStore as an ordered vector with a lower-cased name index. OpenRegistryStore parses the
 * file line by line and collects the numbers of the lines it cannot read. When there are any, it
 * copies the file to <path>.bad, and SaveRegistryStore will not overwrite the file until that copy
 * is made. Setters change or append values in memory; a save rewrites the whole file in the
 * store's order.
 */
#include "platform/registry_store.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text_util.h"

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr size_t kListedLines = 5;  // damaged line numbers named in the message

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// A quoted, backslash-escaped string at the start of *text; consumes it.
std::optional<std::string> TakeQuoted(std::string_view* text) {
  if (text->empty() || text->front() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < text->size(); ++i) {
    char c = (*text)[i];
    if (c == '"') {
      text->remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      if (++i == text->size() || ((*text)[i] != '\\' && (*text)[i] != '"')) return std::nullopt;
      c = (*text)[i];
    }
    out += c;
  }
  return std::nullopt;  // no closing quote: a cut line
}

std::optional<uint32_t> ParseDword(std::string_view digits) {
  // At most eight hex digits, so the value fits 32 bits: "ffffffff" is accepted, "100000000"
  // refused.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  return value;
}

// hex(1): string bytes "61,62,00": the text up to its terminating zero byte.
std::optional<std::string> ParseHexString(std::string_view list) {
  std::string bytes;
  while (!list.empty()) {
    if (list.size() < 2) return std::nullopt;
    int hi = HexDigit(list[0]), lo = HexDigit(list[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi << 4 | lo);
    list.remove_prefix(2);
    if (!list.empty()) {
      if (list.front() != ',') return std::nullopt;
      list.remove_prefix(1);
    }
  }
  // The bytes must end in exactly one zero byte, which is dropped: "61,62,00" gives "ab", while
  // "61,00,62,00" and "61,62" are refused.
  if (bytes.empty() || bytes.back() != '\0') return std::nullopt;
  bytes.pop_back();
  if (bytes.find('\0') != std::string::npos) return std::nullopt;
  return bytes;
}

// One `"Name"=data` line.
std::optional<RegistryValue> ParseValueLine(std::string_view line) {
  RegistryValue value;
  std::optional<std::string> name = TakeQuoted(&line);
  if (!name || name->empty()) return std::nullopt;
  value.Name = *name;
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '=') return std::nullopt;
  line = TrimBlanks(line.substr(1));
  if (!line.empty() && line.front() == '"') {
    std::optional<std::string> text = TakeQuoted(&line);
    if (!text || !TrimBlanks(line).empty()) return std::nullopt;
    value.Type = kRegistryString;
    value.Text = *text;
    return value;
  }
  // The prefixes compare without case, so "DWORD:" is read too. No blank is allowed after the
  // colon, since ParseDword rejects any non-hex character.
  if (StartsWithNoCase(line, "dword:")) {
    std::optional<uint32_t> dword = ParseDword(line.substr(6));
    if (!dword) return std::nullopt;
    value.Dword = *dword;
    return value;
  }
  if (StartsWithNoCase(line, "hex(1):")) {
    std::optional<std::string> text = ParseHexString(line.substr(7));
    if (!text) return std::nullopt;
    value.Type = kRegistryString;
    value.Text = *text;
    return value;
  }
  return std::nullopt;
}

// A tab is allowed. Any other byte below 0x20 makes a line unreadable and makes FormatRegistryFile
// write the string as hex(1).
bool HasControlBytes(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t') return true;
  return false;
}

std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Works for const and non-const stores alike.
template <typename Store>
auto FindValue(Store& store, std::string_view name) -> decltype(&store.Values[0]) {
  // Positions maps the lower-cased name to an index into Values. The index stays valid because
  // values are only appended here.
  auto found = store.Positions.find(NameKey(name));
  return found == store.Positions.end() ? nullptr : &store.Values[found->second];
}

// Appends a value the store does not hold yet.
RegistryValue* AddValue(RegistryStore* store, RegistryValue value) {
  // The index is taken before push_back, so it equals the new element's position.
  store->Positions.emplace(NameKey(value.Name), store->Values.size());
  store->Values.push_back(std::move(value));
  return &store->Values.back();
}

std::string DamageMessage(const std::string& path, const std::vector<int>& lines) {
  std::string list;
  for (size_t i = 0; i < lines.size() && i < kListedLines; ++i) {
    if (i > 0) list += i + 1 == lines.size() ? " and " : ", ";
    list += std::to_string(lines[i]);
  }
  if (lines.size() > kListedLines) list += " and " + std::to_string(lines.size() - kListedLines) + " more";
  return path + (lines.size() == 1 ? ": line " : ": lines ") + list + " could not be read and " +
         (lines.size() == 1 ? "was" : "were") + " ignored";
}

// Reads the text into the store and returns the numbers of the lines that did not parse.
std::vector<int> ParseRegistryText(std::string_view text, RegistryStore* store) {
  std::vector<int> damaged;
  bool headerSeen = false;
  bool inKey = false;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // A last line without its line end was cut short: "dword:0000" would read as a wrong number.
    const bool cut = end == std::string_view::npos;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    // Blank and comment lines are skipped after number was counted, so the reported numbers match
    // the file's lines.
    if (line.empty() || line.front() == ';') continue;
    bool ok = false;
    if (cut || HasControlBytes(line)) {
      ok = false;
    } else if (!headerSeen && line == kHeader) {
      ok = true;
    } else if (line.front() == '[' && line.back() == ']') {
      // The brackets are taken from the trimmed line's ends, and the whole name between them is
      // compared without case.
      inKey = EqualsNoCase(line.substr(1, line.size() - 2), kRegistryKeyName);
      store->KeyFound = store->KeyFound || inKey;
      ok = inKey;  // another key's values are not ours to keep
    } else if (inKey) {
      std::optional<RegistryValue> value = ParseValueLine(line);
      if (value) {
        RegistryValue* old = FindValue(*store, value->Name);
        ok = old == nullptr;  // a repeated name: the last one wins, as on import
        // The repeat is counted as damaged although its value is taken, so the file is kept as
        // .bad before it is rewritten without the duplicate.
        if (old)
          *old = *value;
        else
          AddValue(store, *value);
      }
    }
    headerSeen = true;  // the header is only valid as the first line
    if (!ok) damaged.push_back(number);
  }
  return damaged;
}

// Copies a damaged original to <path>.bad so that no later save loses it.
bool KeepCopyOfOriginal(RegistryStore* store, std::string* error) {
  // KeepOriginal is cleared once the copy is made or the file is found gone, so later saves skip
  // this step.
  if (!store->KeepOriginal) return true;
  std::string original;
  switch (ReadWholeFile(store->Path, &original, error)) {
    case kReadFileMissing: store->KeepOriginal = false; return true;
    case kReadFileError: return false;
    case kReadFileOk: break;
  }
  if (!WriteFileAtomically(store->Path + ".bad", original, error)) return false;
  store->KeepOriginal = false;
  return true;
}

void AppendQuoted(std::string* out, std::string_view text) {
  *out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') *out += '\\';
    *out += c;
  }
  *out += '"';
}

std::string FormatRegistryFile(const RegistryStore& store) {
  // The output always holds the header, a blank line and the single key, then one line per value
  // in store order and a closing blank line.
  std::string out = std::string(kHeader) + "\n\n[" + kRegistryKeyName + "]\n";
  for (const RegistryValue& v : store.Values) {
    AppendQuoted(&out, v.Name);
    out += '=';
    char hex[16];
    if (v.Type == kRegistryDword) {
      // Six characters of prefix plus eight digits and the terminator fit hex[16]; 255 gives
      // "dword:000000ff".
      std::snprintf(hex, sizeof hex, "dword:%08x", v.Dword);
      out += hex;
    } else if (!HasControlBytes(v.Text)) {
      AppendQuoted(&out, v.Text);
    } else {
      // Each byte becomes a pair followed by ',', then a final 00, the form ParseHexString reads
      // back: "a\nb" gives "hex(1):61,0a,62,00".
      out += "hex(1):";
      for (unsigned char c : v.Text) {
        std::snprintf(hex, sizeof hex, "%02x,", c);
        out += hex;
      }
      out += "00";
    }
    out += '\n';
  }
  out += '\n';
  return out;
}

RegistryValue* SetValue(RegistryStore* store, const std::string& name) {
  if (RegistryValue* v = FindValue(*store, name)) return v;
  // A new name gets a dword 0 placeholder, which the caller overwrites at once.
  return AddValue(store, RegistryValue{name, kRegistryDword, 0, {}});
}

}  // namespace

std::string RegistryStorePath() { return ConfigFilePath(kRegistryFileName); }

bool OpenRegistryStore(const std::string& path, RegistryStore* store, std::string* error) {
  *store = RegistryStore{};
  store->Path = path;
  std::string text;
  switch (ReadWholeFile(path, &text, error)) {
    case kReadFileMissing: return true;
    // KeepOriginal makes a later save try to copy the unreadable file first, and fail while it
    // still cannot be read, rather than overwrite it.
    case kReadFileError: store->KeepOriginal = true; return false;
    case kReadFileOk: break;
  }
  std::vector<int> damaged = ParseRegistryText(text, store);
  // A damaged file still opens: the readable values are in the store, and DamageMessage says which
  // lines were dropped.
  if (damaged.empty()) return true;
  store->KeepOriginal = true;
  store->DamageMessage = DamageMessage(path, damaged);
  std::string copyError;
  if (KeepCopyOfOriginal(store, &copyError))
    store->DamageMessage += "; the original file was kept as " + path + ".bad";
  else
    store->DamageMessage +=
        "; no copy of the original could be kept (" + copyError + "), so it will not be overwritten";
  return true;
}

RegistryQuery QueryRegistryDword(const RegistryStore& store, const std::string& name, uint32_t* value) {
  const RegistryValue* v = FindValue(store, name);
  if (!v) return kRegistryMissing;
  // A value of the other type gives kRegistryWrongType and leaves *value untouched.
  if (v->Type != kRegistryDword) return kRegistryWrongType;
  *value = v->Dword;
  return kRegistryFound;
}

RegistryQuery QueryRegistryString(const RegistryStore& store, const std::string& name, std::string* text) {
  const RegistryValue* v = FindValue(store, name);
  if (!v) return kRegistryMissing;
  if (v->Type != kRegistryString) return kRegistryWrongType;
  *text = v->Text;
  return kRegistryFound;
}

void SetRegistryDword(RegistryStore* store, const std::string& name, uint32_t value) {
  // A dword set over a string changes its type in place and keeps its position in the written
  // order.
  RegistryValue* v = SetValue(store, name);
  v->Type = kRegistryDword;
  v->Dword = value;
  v->Text.clear();
}

void SetRegistryString(RegistryStore* store, const std::string& name, const std::string& text) {
  RegistryValue* v = SetValue(store, name);
  v->Type = kRegistryString;
  v->Dword = 0;
  v->Text = text;
}

bool SaveRegistryStore(RegistryStore* store, std::string* error) {
  // The .bad copy comes first; if it cannot be made, nothing is written and the damaged file
  // stays.
  if (!KeepCopyOfOriginal(store, error)) return false;
  if (!WriteFileAtomically(store->Path, FormatRegistryFile(*store), error)) return false;
  // The written file always holds the key header, so KeyFound now holds.
  store->KeyFound = true;
  return true;
}
