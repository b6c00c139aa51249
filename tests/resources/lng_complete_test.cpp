// Every language file shipped in resources/lang/ must translate every text the program shows:
// the ordinary texts and error texts against the program's own tables, menus and dialogs against
// builtin_ui_texts.ini. A translation that drops a field, a list part or an accelerator shows
// wrong numbers, broken toolbars or unusable menus, so those are checked, not just presence.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "i18n/text.h"
#include "platform/ini_file.h"
#include "tests/resources/lng_checks.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLangDir = fs::path(BW_SOURCE_DIR) / "resources/lang";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<fs::path> LanguageFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kLangDir))
    if (entry.path().extension() == ".lng") files.push_back(entry.path());
  return files;
}

IniFile Load(const fs::path& path) {
  IniFile ini;
  EXPECT_TRUE(LoadIniFile(path.string(), &ini)) << path;
  return ini;
}

const IniFile& Reference() {
  static const IniFile reference = Load(fs::path(BW_SOURCE_DIR) / "tests/resources/builtin_ui_texts.ini");
  return reference;
}

std::vector<std::string> Sections(const IniFile& ini) {
  std::vector<std::string> names;
  for (const std::string& line : ini.Lines)
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') names.push_back(line.substr(1, line.size() - 2));
  return names;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The translated value of a key, failing the test when it is missing or empty (an empty value
// silently falls back to English).
std::string Translation(const IniFile& lng, const std::string& section, const std::string& key) {
  std::optional<std::string> value = FindIniValue(lng, section, key);
  EXPECT_TRUE(value && !value->empty()) << "[" << section << "] " << key << " is not translated";
  return value.value_or("");
}

// Compares an English text with its translation as the program shows them (escapes applied).
void ExpectSameShape(const std::string& english, const std::string& translatedValue, const std::string& where) {
  bool unknownEscape = false;
  std::string translated = Unescape(translatedValue, &unknownEscape);
  EXPECT_FALSE(unknownEscape) << where << ": escape other than \\n \\t \\0 \\\\ in " << translatedValue;
  EXPECT_EQ(Placeholders(translated), Placeholders(english)) << where << ": " << translatedValue;
  bool isList = english.find('\0') != std::string::npos;
  if (isList) {
    EXPECT_EQ(ListParts(translated).size(), ListParts(english).size()) << where;
    EXPECT_TRUE(translated.size() >= 2 && translated.substr(translated.size() - 2) == std::string(2, '\0'))
        << where << ": a list must end in \\0\\0";
  }
}

// Keys present in a section of the language file but unknown to the program are typos.
void ExpectOnlyKnownKeys(const IniFile& lng, const std::string& section, const std::set<std::string>& known) {
  for (const std::string& key : IniKeys(lng, section))
    EXPECT_TRUE(known.count(key)) << "[" << section << "] " << key << " is not a key the program reads";
}

std::set<std::string> KeysOf(const IniFile& ini, const std::string& section) {
  std::vector<std::string> keys = IniKeys(ini, section);
  return {keys.begin(), keys.end()};
}

// Within one menu no two entries may share an accelerator, and every caption keeps as many
// accelerators as its English form.
void ExpectMenuAccelerators(const IniFile& menus, const std::string& name) {
  for (const std::string& popup : IniKeys(Reference(), "MenuPopups")) {
    std::map<std::string, std::string> taken;
    for (const std::string& key : Words(*FindIniValue(Reference(), "MenuPopups", popup))) {
      int count = 0, englishCount = 0;
      std::string accelerator = Accelerator(FindIniValue(menus, "3", key).value_or(""), &count);
      Accelerator(*FindIniValue(Reference(), "3", key), &englishCount);
      EXPECT_EQ(count, englishCount) << name << " [3] " << key;
      if (accelerator.empty()) continue;
      auto [it, fresh] = taken.emplace(accelerator, key);
      EXPECT_TRUE(fresh) << name << ": menu " << popup << " uses &" << accelerator << " for " << it->second << " and "
                         << key;
    }
  }
}

TEST(LanguageFiles, AreCopiedIntoTheProgramFolder) {
  std::vector<fs::path> files = LanguageFiles();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    fs::path installed = fs::path(BW_PROGRAM_DIR) / file.filename();
    ASSERT_TRUE(fs::exists(installed)) << installed;
    EXPECT_TRUE(ReadBytes(installed) == ReadBytes(file)) << installed << " is stale";
  }
}

TEST(LanguageFiles, NameTheirLanguageAndTranslatorWithinTheReadersLimits) {
  for (const fs::path& file : LanguageFiles()) {
    SCOPED_TRACE(file.filename().string());
    IniFile lng = Load(file);
    std::string language = Translation(lng, "General", "Language");
    EXPECT_LE(language.size(), 29u);
    EXPECT_LE(FindIniValue(lng, "General", "Translator").value_or("").size(), 127u);
    EXPECT_LE(FindIniValue(lng, "General", "HelpFile").value_or("").size(), 254u);
  }
}

TEST(LanguageFiles, TranslateEveryBuiltInTextWithItsFieldsAndListParts) {
  for (const fs::path& file : LanguageFiles()) {
    SCOPED_TRACE(file.filename().string());
    IniFile lng = Load(file);
    std::set<std::string> known;
    for (int id = 1; id <= 9999; ++id) {  // keys of section 1 have at most four digits
      std::string english = GetText(id);
      if (english.empty()) continue;
      std::string key = std::to_string(id);
      known.insert(key);
      std::string value = Translation(lng, "1", key);
      EXPECT_LE(value.size(), 2047u) << "text " << id;
      ExpectSameShape(english, value, "text " + key);
    }
    ExpectOnlyKnownKeys(lng, "1", known);
  }
}

TEST(LanguageFiles, TranslateEveryErrorOnOneLine) {
  for (const fs::path& file : LanguageFiles()) {
    SCOPED_TRACE(file.filename().string());
    IniFile lng = Load(file);
    std::set<std::string> known;
    for (int number = 1; !ErrorText(number).empty(); ++number) {
      std::string key = std::to_string(number);
      known.insert(key);
      std::string value = Translation(lng, "2", key);
      // Error texts are shown without escape processing: a backslash would appear as typed.
      EXPECT_EQ(value.find('\\'), std::string::npos) << "error " << number << ": " << value;
      EXPECT_LE(value.size(), 1023u) << "error " << number;
      EXPECT_EQ(Placeholders(value), Placeholders(ErrorText(number))) << "error " << number;
    }
    EXPECT_EQ(known.size(), 23u);
    ExpectOnlyKnownKeys(lng, "2", known);
  }
}

TEST(LanguageFiles, TranslateEveryMenuCaptionWithDistinctAccelerators) {
  ExpectMenuAccelerators(Reference(), "built-in English");
  for (const fs::path& file : LanguageFiles()) {
    SCOPED_TRACE(file.filename().string());
    IniFile lng = Load(file);
    for (const std::string& key : IniKeys(Reference(), "3")) {
      // Menu captions are used unchanged: no escapes, no fields.
      std::string value = Translation(lng, "3", key);
      EXPECT_EQ(value.find('\\'), std::string::npos) << "[3] " << key;
      EXPECT_EQ(Placeholders(value), Placeholders(*FindIniValue(Reference(), "3", key))) << "[3] " << key;
    }
    ExpectOnlyKnownKeys(lng, "3", KeysOf(Reference(), "3"));
    ExpectMenuAccelerators(lng, file.filename().string());
  }
}

TEST(LanguageFiles, TranslateEveryDialogTitleAndControlText) {
  std::vector<std::string> dialogs;
  for (const std::string& section : Sections(Reference()))
    if (section != "3" && section != "MenuPopups") dialogs.push_back(section);
  std::set<std::string> readSections = {"general", "1", "2", "3"};
  readSections.insert(dialogs.begin(), dialogs.end());
  for (const fs::path& file : LanguageFiles()) {
    SCOPED_TRACE(file.filename().string());
    IniFile lng = Load(file);
    for (const std::string& dialog : dialogs) {
      for (const std::string& key : IniKeys(Reference(), dialog)) {
        bool unknown = false;
        std::string english = Unescape(*FindIniValue(Reference(), dialog, key), &unknown);
        std::string value = Translation(lng, dialog, key);
        if (key == dialog)  // the title is used unchanged
          EXPECT_EQ(Placeholders(value), Placeholders(english)) << "[" << dialog << "] title";
        else
          ExpectSameShape(english, value, "[" + dialog + "] " + key);
      }
      ExpectOnlyKnownKeys(lng, dialog, KeysOf(Reference(), dialog));
    }
    for (std::string section : Sections(lng)) {
      for (char& c : section) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_TRUE(readSections.count(section)) << "[" << section << "] is not a section the program reads";
    }
  }
}

}  // namespace
