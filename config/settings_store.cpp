/*
 * Fills, reads and writes the Settings record against the settings file, one kSettingValues entry
 * at a time. LoadSettings starts from RestoreDefaults and checks each value found against the
 * setting_help rules before it replaces the default; every refusal goes into one message for the
 * user. SaveSettings reopens the file under its lock and writes only what changed since the record
 * was loaded. Both RestoreDefaults and LoadSettings leave Drive.SectorsPerRead equal to MaxRip.
 */
#include "config/settings_store.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "config/setting_help.h"
#include "platform/file_lock.h"
#include "platform/registry_store.h"

namespace {

// Compares one field of two records by its kind: widened DWORDs, or string contents with strcmp.
bool SameSetting(const Settings& a, const Settings& b, const SettingValue& value) {
  if (value.Kind == kSettingDword) return GetDwordSetting(a, value) == GetDwordSetting(b, value);
  return std::strcmp(GetStringSetting(a, value), GetStringSetting(b, value)) == 0;
}

}  // namespace

void RestoreDefaults(Settings& settings, const DriveAddress& firstDrive) {
  // Value-initialising first zeroes every field, so any setting not assigned below defaults to 0
  // or to empty text.
  settings = Settings{};
  settings.Drive.Interface = firstDrive.Interface;
  settings.Drive.HA = firstDrive.HA;
  settings.Drive.TGT = firstDrive.TGT;
  settings.Drive.LUN = firstDrive.LUN;
  settings.Drive.DriveLetter = firstDrive.DriveLetter;
  settings.SampleRate = 44100;
  settings.ChannelMode = 1;
  settings.Bitrate = 128;
  settings.Original = 1;
  settings.BitrateMode = 1;
  settings.AvgBitrate = 128;
  settings.MaxRip = 40;
  // Must follow the MaxRip assignment, because it copies that value.
  settings.Drive.SectorsPerRead = settings.MaxRip;
  settings.RipDlgRefresh = 100;
  settings.RepChar = '-';
  SetTextField(settings.CDDBServer, kDefaultCDDBServer);
  SetTextField(settings.CDDBEmail, kDefaultCDDBEmail);
  SetTextField(settings.FilenameFmt, "%1 %2");
  SetTextField(settings.PlaylistFmt, "%3 - %4");
  SetTextField(settings.SFVFmt, "%3 - %4");
  SetTextField(settings.DirFmt, "%3 - %4");
  settings.ExtM3U = 1;
  settings.CDDBQueryMode = 1;
  settings.Speed = 0xFFFF;
  settings.CDPlayerINI = 1;
  settings.WavInfoChunk = 1;
  settings.WriteID3v1 = 1;
  settings.WriteID3v2 = 1;
  settings.CompilationDetect = 1;
  settings.NormalizePercent = 95;
  settings.CmdDelete = 1;
  settings.UseDirTemplate = 1;
  settings.AutoSaveCDDBResult = 1;
  settings.ReadMethod = -1;
  settings.MACLevel = 2000;
  settings.RipMode = 1;
  settings.ParanoiaMode = 0xDF;
  settings.ParanoiaRetries = 20;
  settings.AACObjectType = 3;
  settings.AACAllowMidside = 1;
  settings.AACBitrate = 64000;
  settings.AACBandwidth = 18000;
  settings.AACOutputFormat = 1;
  SetTextField(settings.MusicBrainzServer, kDefaultMusicBrainzServer);
  settings.UseMusicBrainz = 1;
  SetTextField(settings.AccurateRipServer, "http://www.accuraterip.com/accuraterip/");
  SetTextField(settings.AccurateRipPath, "{c1}/{c2}/{c3}/dBAR-{tracks}-{id1}-{id2}-{freedb}.bin");
  settings.AccurateRipTimeout = 5;
  settings.AccurateRipConfidence = 2;
  SetTextField(settings.LogFmt, "%3 - %4");
  // What was checked of each track is worth keeping beside the files.
  settings.RipLog = 1;
  settings.CueSheet = 1;
  settings.ID3v2Version = 3;
}

namespace {

// A DWORD as the setting takes it: a signed setting stores -1 as 0xffffffff.
bool DwordInRange(const SettingValue& value, uint32_t dword, std::string* why) {
  // Tries the signed reading first, then the unsigned one. A stored 0xffffffff for ReadMethod
  // reads as -1, which lies within -1 to 10, so it passes. When both readings fail, *why holds the
  // message of the unsigned one.
  return SettingInRange(value, static_cast<int32_t>(dword), why) || SettingInRange(value, dword, why);
}

}  // namespace

int LoadSettings(Settings& settings, const DriveAddress& firstDrive, std::string* damage) {
  // Defaults come first, so every value not taken below already holds its default.
  RestoreDefaults(settings, firstDrive);
  RegistryStore store;
  std::string error;
  const bool opened = OpenRegistryStore(RegistryStorePath(), &store, &error);
  // A value of a well-formed older file that lacks it is 0, which that file relies on; in a
  // damaged file a missing value may be one the damage ate, so it keeps its default. A value of
  // the wrong type is damage in any file.
  const bool damaged = !store.DamageMessage.empty();
  bool wrongType = false;
  std::string kept;     // the settings that keep their defaults
  std::string reasons;  // why values the file holds were not taken
  auto keep = [&](const SettingValue& value, const std::string& why) {
    kept += std::string(kept.empty() ? "" : ", ") + value.Name;
    if (!why.empty()) reasons += (reasons.empty() ? "" : "; ") + why;
  };
  // Without an opened file that holds the settings key, nothing is read and the defaults stand.
  if (opened && store.KeyFound) {
    for (const SettingValue& value : kSettingValues) {
      RegistryQuery found;
      std::string why;
      if (value.Kind == kSettingDword) {
        // Starts at 0 so that a DWORD missing from a well-formed file is stored as 0.
        uint32_t dword = 0;
        found = QueryRegistryDword(store, value.Name, &dword);
        if (found == kRegistryFound && !DwordInRange(value, dword, &why))
          keep(value, why);  // a value the program cannot use (RipMode=7)
        else if (found == kRegistryFound || (found == kRegistryMissing && !damaged))
          SetDwordSetting(settings, value, dword);
      } else {
        std::string text;
        // A missing string matches none of the branches below, so it keeps its default and is not
        // listed in kept.
        found = QueryRegistryString(store, value.Name, &text);
        // A field of Size bytes holds Size - 1 characters plus the zero. For CDDBEmail (40 bytes),
        // a 40-byte text is refused with "at most 39 bytes, not 40".
        if (found == kRegistryFound && text.size() >= static_cast<size_t>(value.Size))
          keep(value, std::string(value.Name) + " takes at most " + std::to_string(value.Size - 1) + " bytes, not " +
                          std::to_string(text.size()));
        else if (found == kRegistryFound && text.find('\0') != std::string::npos)
          keep(value, std::string(value.Name) + " holds a zero byte");
        else if (found == kRegistryFound && !SettingTextAllowed(value, text, &why))
          keep(value, why);
        else if (found == kRegistryFound)
          SetTextField(static_cast<char*>(value.Field(settings)), value.Size, text.c_str());
      }
      wrongType = wrongType || found == kRegistryWrongType;
      // Wrong-type values, and DWORDs missing from a damaged file, are listed as kept without a
      // reason of their own; the headline explains them.
      if (found == kRegistryWrongType || (found == kRegistryMissing && damaged && value.Kind == kSettingDword))
        keep(value, "");
    }
    settings.Drive.SectorsPerRead = settings.MaxRip;
  }
  // The headline is the store's damage message, else a wrong-type note, else empty.
  std::string message = damaged ? store.DamageMessage : wrongType ? store.Path + ": values of the wrong type" : "";
  if (!reasons.empty()) message += (message.empty() ? store.Path + ": " : "; ") + reasons;
  // kept is non-empty only alongside a reason, damage or a wrong type, so message already has text
  // before this "; ".
  if (!kept.empty()) message += "; these settings keep their defaults: " + kept;
  struct stat st;
  // A file that exists but lacks the settings key replaces any other message. stat keeps the case
  // of a file that does not exist silent.
  if (opened && !store.KeyFound && !damaged && stat(store.Path.c_str(), &st) == 0)
    message = store.Path + " holds no settings (an empty file?); the defaults are used";
  if (damage) *damage = message;
  return 1;
}

int SaveSettings(const Settings& settings, std::string* reason, const Settings* loaded) {
  // The lock spans opening, merging and saving, so no other holder of the same lock can write
  // between this read and this write.
  FileLock lock(RegistryStorePath());
  RegistryStore store;
  std::string error;
  if (!OpenRegistryStore(RegistryStorePath(), &store, &error)) {
    if (reason) *reason = error;
    return 0;
  }
  for (const SettingValue& value : kSettingValues) {
    // Without a loaded record, every value counts as changed and is written.
    const bool changed = !loaded || !SameSetting(settings, *loaded, value);
    if (value.Kind == kSettingDword) {
      uint32_t onDisk = 0;
      // An unchanged value is still written when the file lacks it or holds it with another type.
      // Otherwise the file's value, possibly saved by another process meanwhile, is left as it is.
      if (changed || QueryRegistryDword(store, value.Name, &onDisk) != kRegistryFound)
        SetRegistryDword(&store, value.Name, GetDwordSetting(settings, value));
    } else {
      std::string onDisk;
      if (changed || QueryRegistryString(store, value.Name, &onDisk) != kRegistryFound)
        SetRegistryString(&store, value.Name, GetStringSetting(settings, value));
    }
  }
  // Succeeds only once the store is saved. On failure, *reason gets the store's error when reason
  // is given.
  if (SaveRegistryStore(&store, &error)) return 1;
  if (reason) *reason = error;
  return 0;
}
