// INI files with the private-profile rules of the system the program was designed for:
// - section and key names compare without regard to case; the first matching section counts;
// - blanks around names and values are dropped, and a value enclosed in one pair of matching
//   quotes (" or ') loses them;
// - a missing key gives the caller's default; a present but empty value gives "";
// - values are cut to the caller's buffer size (size - 1 bytes, at a UTF-8 character boundary);
// - numbers read like the system's integer reader: leading blanks, an optional sign, "0x" for hex,
//   then digits up to the first non-digit; no digits gives 0, an empty or missing value the default;
// - writes keep comments, other lines and their order; they create a missing file and section,
//   delete a key when the value is null, and a whole section when the key is null; the file is
//   replaced atomically.
// Lines starting with ';' are comments.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IniFile {
  std::vector<std::string> Lines;  // without line ends
  bool CrLf = false;               // the file's line ends, kept when it is written back
};

// Reads a file. A missing or unreadable file is an empty IniFile (the caller's defaults apply);
// returns false for an unreadable one.
bool LoadIniFile(const std::string& path, IniFile* ini);

// The value of a key as the reader sees it (trimmed, quotes removed), or nullopt when missing.
std::optional<std::string> FindIniValue(const IniFile& ini, std::string_view section, std::string_view key);

// The value or the default, cut to bufferSize - 1 bytes (bufferSize 0 gives "").
std::string IniString(const IniFile& ini, std::string_view section, std::string_view key, std::string_view defaultValue,
                      size_t bufferSize);
int IniInt(const IniFile& ini, std::string_view section, std::string_view key, int defaultValue);

// The key names of a section, in file order.
std::vector<std::string> IniKeys(const IniFile& ini, std::string_view section);

// Sets (value non-null) or deletes (value null) a key, or deletes the section (key null). Returns
// false, changing nothing, for names or values that would break the file's lines: line breaks
// anywhere, ']' in a section name, '=' in a key, or a key that is empty or starts with '[' or ';'.
bool SetIniValue(IniFile* ini, std::string_view section, const char* key, const char* value);

// Replaces the file atomically with the IniFile's lines. Returns false with *error on failure.
bool SaveIniFile(const IniFile& ini, const std::string& path, std::string* error);

// The same on a path, one call each, for the callers that read or write a single value.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    size_t bufferSize, const std::string& path);
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path);
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::string& path);
// Read, change and replace the file atomically; serialised with the other writers of the file, in
// this process and in others (a FileLock on it), so that no writer's change is lost. Returns false when
// the change is refused (see SetIniValue) or the file cannot be written (the old one then stays).
bool WritePrivateProfileString(std::string_view section, const char* key, const char* value, const std::string& path);
