#include "config/settings_store.h"

#include <string>

#include "platform/registry_store.h"

void RestoreDefaults(Settings& settings, const DriveAddress& firstDrive) {
  settings = Settings{};
  settings.Interface = firstDrive.Interface;
  settings.HA = firstDrive.HA;
  settings.TGT = firstDrive.TGT;
  settings.LUN = firstDrive.LUN;
  settings.DriveLetter = firstDrive.DriveLetter;
  settings.SampleRate = 44100;
  settings.ChannelMode = 1;
  settings.Bitrate = 128;
  settings.Original = 1;
  settings.BitrateMode = 1;
  settings.AvgBitrate = 128;
  settings.MaxRip = 40;
  settings.SectorsPerRead = settings.MaxRip;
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
}

int LoadSettings(Settings& settings, const DriveAddress& firstDrive, std::string* damage) {
  RestoreDefaults(settings, firstDrive);
  RegistryStore store;
  std::string error;
  const bool opened = OpenRegistryStore(RegistryStorePath(), &store, &error);
  if (damage) *damage = store.DamageMessage;
  if (!opened || !store.KeyFound) return 1;
  for (const SettingValue& value : kSettingValues) {
    if (value.Kind == kSettingDword) {
      uint32_t dword = 0;
      // A value that is missing or of the wrong type reads as 0, not as its default.
      if (QueryRegistryDword(store, value.Name, &dword) != kRegistryFound) dword = 0;
      SetDwordSetting(settings, value, dword);
    } else {
      std::string text;
      if (QueryRegistryString(store, value.Name, &text) == kRegistryFound &&
          text.size() < static_cast<size_t>(value.Size) && text.find('\0') == std::string::npos)
        SetTextField(static_cast<char*>(value.Field(settings)), value.Size, text.c_str());
    }
  }
  settings.SectorsPerRead = settings.MaxRip;
  return 1;
}

int SaveSettings(const Settings& settings) {
  RegistryStore store;
  std::string error;
  if (!OpenRegistryStore(RegistryStorePath(), &store, &error)) return 0;
  for (const SettingValue& value : kSettingValues) {
    if (value.Kind == kSettingDword)
      SetRegistryDword(&store, value.Name, GetDwordSetting(settings, value));
    else
      SetRegistryString(&store, value.Name, GetStringSetting(settings, value));
  }
  return SaveRegistryStore(&store, &error) ? 1 : 0;
}
