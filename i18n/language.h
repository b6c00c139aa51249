// Language files: INI files named *.lng in the program folder that replace the built-in English
// texts. Section "General" names the language ("Language"), its translator and help file; section
// "1" holds texts by text id, "2" error texts by number, "3" menu captions, and a section per
// dialog template id holds that dialog's title and control texts. The format is the translators'
// interface and stays as it is.
//
// The active language changes only on the user-interface thread; GetText may be called from any
// thread (its cache takes a lock).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxLanguageFiles = 20;

// Escapes of translated texts, in one pass: \n line feed, \t tab, \0 a zero byte kept in the text,
// a backslash before any other character gives that character, a trailing backslash is dropped.
std::string UnescapeText(std::string_view text);

struct LanguageEntry {
  std::string File;  // file name without folder
  std::string Name;  // "General"/"Language", at most 29 bytes
};

// The language files of a folder that name their language, at most 20, in file-name order so the
// menu does not change between runs.
std::vector<LanguageEntry> ScanLanguageFiles(const std::string& folder);

// Makes the file at path the active language (an empty path: the built-in English) and empties
// the text cache. A file that cannot be read leaves English active; returns false then.
bool SetActiveLanguage(const std::string& path);
// The full path of the active language file; empty while English is active.
std::string ActiveLanguagePath();

// The value of a key in the active language file, cut to bufferSize - 1 bytes, without escape
// processing; nullopt when no language is active or the key is missing or empty.
std::optional<std::string> LanguageValue(std::string_view section, std::string_view key, size_t bufferSize = 2048);
// A dialog's title (controlId == templateId) or control text, escapes processed; nullopt when the
// active language has none (control id 65535 is never translated).
std::optional<std::string> DialogText(int templateId, int controlId);
