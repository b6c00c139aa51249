/*
 * Keeps one language file parsed in memory and answers text lookups from it, falling back to the
 * built-in English texts. SetActiveLanguage parses a file outside the lock and then swaps it in
 * under gLanguageLock, emptying the text cache in the same step. Readers copy the shared pointer
 * under the lock, so a file they hold stays alive while a switch replaces it. GetText caches
 * unescaped texts of section "1" by id, while LanguageValue and DialogText read the parsed file on
 * every call.
 */
#include "i18n/language.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "i18n/text.h"
#include "platform/ini_file.h"

namespace {

// Never changed once published through gActive, which is why readers may use it without the lock.
struct ActiveLanguage {
  std::string Path;
  IniFile Ini;
};

// The active file is read once when it becomes active; texts are looked up in memory after that.
std::mutex gLanguageLock;
std::shared_ptr<const ActiveLanguage> gActive;
// Holds only texts of the file in gActive; each switch clears it, and English texts are never put
// in it.
std::map<int, std::string> gTextCache;

std::shared_ptr<const ActiveLanguage> Active() {
  std::lock_guard<std::mutex> lock(gLanguageLock);
  return gActive;
}

}  // namespace

std::string UnescapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A trailing backslash ends the loop with nothing appended, so "ab\" gives "ab".
    if (++i == text.size()) break;
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      default: out += text[i];
    }
  }
  return out;
}

std::vector<LanguageEntry> ScanLanguageFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // The error-code overload gives an empty loop for a missing or unreadable folder instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == ".lng" && entry.is_regular_file(error)) files.push_back(path.filename().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<LanguageEntry> entries;
  for (const std::string& file : files) {
    // The limit is applied after sorting and counts only files that name a language, so files
    // without one use no slot.
    if (static_cast<int>(entries.size()) == kMaxLanguageFiles) break;
    const std::string name = GetPrivateProfileString("General", "Language", "", 30, folder + "/" + file);
    if (!name.empty()) entries.push_back({file, name});
  }
  return entries;
}

bool SetActiveLanguage(const std::string& path) {
  std::shared_ptr<ActiveLanguage> language;
  bool ok = true;
  if (!path.empty()) {
    language = std::make_shared<ActiveLanguage>();
    language->Path = path;
    // A file is a language only if it loads and has General/Language; on failure English becomes
    // active even if another language was active before.
    ok = LoadIniFile(path, &language->Ini) && FindIniValue(language->Ini, "General", "Language");
    if (!ok) language.reset();
  }
  std::lock_guard<std::mutex> lock(gLanguageLock);
  gActive = std::move(language);
  gTextCache.clear();
  return ok;
}

std::string ActiveLanguagePath() {
  const auto active = Active();
  return active ? active->Path : std::string();
}

std::optional<std::string> LanguageValue(std::string_view section, std::string_view key, size_t bufferSize) {
  const auto active = Active();
  if (!active) return std::nullopt;
  std::string value = IniString(active->Ini, section, key, "", bufferSize);
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> DialogText(int templateId, int controlId) {
  // Control id 65535 is never looked up.
  if (controlId == 65535) return std::nullopt;
  const std::string section = std::to_string(templateId);
  const auto value = LanguageValue(section, std::to_string(controlId));
  // A dialog title is returned as written; only control texts get escape processing.
  if (!value || controlId == templateId) return value;
  return UnescapeText(*value);
}

std::string GetText(int id) {
  std::shared_ptr<const ActiveLanguage> active;
  {
    std::lock_guard<std::mutex> lock(gLanguageLock);
    active = gActive;
    if (active) {
      const auto cached = gTextCache.find(id);
      if (cached != gTextCache.end()) return cached->second;
    }
  }
  // The file is read outside the lock; the local pointer keeps the file alive if a switch happens
  // meanwhile.
  if (active) {
    const std::string value = IniString(active->Ini, "1", std::to_string(id), "", 2048);
    // An empty or missing value falls through to English, so a blank key in a language file shows
    // the built-in text.
    if (!value.empty()) {
      std::string text = UnescapeText(value);
      std::lock_guard<std::mutex> lock(gLanguageLock);
      // A switch in between made another file active: this text belongs to no cache now.
      if (gActive == active) gTextCache[id] = text;
      return text;
    }
  }
  return BuiltInText(id);
}
