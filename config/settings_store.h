// The settings' registry values: their table, the defaults, and loading and saving them in the
// settings file (settings.reg in the config dir).
#pragma once
#include <cstdint>
#include <string>

#include "config/settings.h"

// The freedb server answering today; the default of CDDBServer.
constexpr const char kDefaultCDDBServer[] = "gnudb.gnudb.org";
// The public MusicBrainz web service; the default of MusicBrainzServer.
constexpr const char kDefaultMusicBrainzServer[] = "https://musicbrainz.org";
// Placeholder of CDDBEmail until the user gives an address; freedb submissions refuse it.
constexpr const char kDefaultCDDBEmail[] = "nobody@example.invalid";

enum SettingKind { kSettingDword, kSettingString };

// One stored field: its registry value name (also the field's name), its type and its size in
// the record (1, 2 or 4 bytes for DWORDs; the buffer size for strings).
struct SettingValue {
  const char* Name;
  SettingKind Kind;
  int Size;
  bool SignExtend;  // only DriveLetter: widened as a signed character
  void* (*Field)(Settings&);
};

constexpr int kSettingValueCount = 79;
// In the order the values are read and written.
extern const SettingValue kSettingValues[kSettingValueCount];

// The value named so (case-insensitive, as registry names are), or nullptr.
const SettingValue* FindSettingValue(const std::string& name);
// A DWORD field widened to 32 bits, and a 32-bit value truncated into the field.
uint32_t GetDwordSetting(const Settings& settings, const SettingValue& value);
void SetDwordSetting(Settings& settings, const SettingValue& value, uint32_t dword);
// A string field's text.
const char* GetStringSetting(const Settings& settings, const SettingValue& value);

// Fills the record with the defaults, firstDrive as the current drive. Finding that drive (and
// telling the user when there is none) is the front end's start-up, not the store's.
void RestoreDefaults(Settings& settings, const DriveAddress& firstDrive);
// Defaults, then every value found in the settings file: a DWORD missing from a well-formed file
// reads as 0 (older versions' files rely on it), a missing or over-long string keeps its default.
// A value of the wrong type, and a DWORD missing from a damaged file, keep their defaults. A
// damaged file is read as far as it goes; *damage (when not null) gets the message for the user,
// naming the settings that kept their defaults, else is left empty. Always returns 1.
int LoadSettings(Settings& settings, const DriveAddress& firstDrive, std::string* damage);
// Writes the settings to the settings file, merged under the file's lock with what the file holds
// by then, so that a change another process saved meanwhile is not lost: a value in which settings
// differs from loaded (the record as this process last read or wrote the file) is written; every
// other value stays as the file holds it, unless the file lacks it or holds it with another type.
// Without loaded every value is written. Values the file holds that are not settings are kept.
// 0 when it cannot be written (the caller shows error 21, with *reason when given: the file and
// why); the file on disk is then unchanged.
int SaveSettings(const Settings& settings, std::string* reason = nullptr, const Settings* loaded = nullptr);
