// The settings key, kept as a text file in the registry export format (REGEDIT4) at
// <config dir>/settings.reg:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\Tolvane\Brindleworth]
//   "OutputDir"="C:\\Music"
//   "MaxRip"=dword:0000001a
//
// Strings escape '\' and '"' with a backslash; a string holding line breaks or other control
// characters is written as hex(1): bytes, the export format's form for text it cannot quote.
// Value names compare without regard to case, as in the registry.
//
// A damaged file never stops the program: what parses is kept, the damaged lines are named in one
// message, and the original is copied to settings.reg.bad before anything overwrites it. A last
// line without its line end counts as damaged, since a file cut short may end inside a number.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr const char* kRegistryKeyName = "HKEY_LOCAL_MACHINE\\Software\\Tolvane\\Brindleworth";
inline constexpr const char* kRegistryFileName = "settings.reg";

enum RegistryValueType { kRegistryDword, kRegistryString };

struct RegistryValue {
  std::string Name;
  RegistryValueType Type = kRegistryDword;
  uint32_t Dword = 0;
  std::string Text;
};

struct RegistryStore {
  std::string Path;
  bool KeyFound = false;              // the file exists and holds the key
  std::vector<RegistryValue> Values;  // file order; values set later are appended
  // Each value's place in Values by its lower-cased name, so that finding a value does not walk
  // the list (a file of many values would otherwise take quadratic time to read).
  std::unordered_map<std::string, size_t> Positions;
  std::string DamageMessage;  // one message naming the file and its damaged lines; empty if none
  bool KeepOriginal = false;  // the file on disk is damaged or unreadable and has no copy yet
};

// <config dir>/settings.reg.
std::string RegistryStorePath();

// Reads the whole file. A missing file is an empty store (KeyFound false). A damaged file loads
// what parses, fills DamageMessage and copies the original to <path>.bad. Returns false only when
// the file exists but cannot be read at all (*error says why); saving over it is then refused.
bool OpenRegistryStore(const std::string& path, RegistryStore* store, std::string* error);

enum RegistryQuery { kRegistryFound = 1, kRegistryMissing = 0, kRegistryWrongType = -1 };

RegistryQuery QueryRegistryDword(const RegistryStore& store, const std::string& name, uint32_t* value);
RegistryQuery QueryRegistryString(const RegistryStore& store, const std::string& name, std::string* text);

// Replace the value of that name (whatever its type), or append a new one.
void SetRegistryDword(RegistryStore* store, const std::string& name, uint32_t value);
void SetRegistryString(RegistryStore* store, const std::string& name, const std::string& text);

// Writes the whole store atomically. Returns false, with *error naming the file and the reason,
// when the folder or file cannot be written or a damaged original cannot be copied away first;
// the file on disk is then unchanged.
bool SaveRegistryStore(RegistryStore* store, std::string* error);
