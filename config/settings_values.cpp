/*
 * A table ties each setting's name to its kind, its width in bytes, whether a one-byte value is
 * sign-extended, and a lambda that returns the field's address inside a given Settings. Callers
 * find an entry by name with FindSettingValue and then read or write through it with the Get and
 * Set helpers. Those helpers choose the access width from the entry's Size alone.
 */
#include <strings.h>

#include <cstring>

#include "config/settings_store.h"

// The member name is stringized, so each key is spelled exactly as its field, and the width comes
// from sizeof of that member.
#define BW_DWORD(name)                                                                                 \
  {                                                                                                    \
#name, kSettingDword, sizeof(Settings::name), false, [](Settings & s) -> void* { return &s.name; } \
  }
// Drive fields live in the nested DriveAddress, so the size is taken from DriveAddress and the
// lambda reaches through s.Drive.
#define BW_DRIVE(name)                                                                                           \
  {                                                                                                              \
#name, kSettingDword, sizeof(DriveAddress::name), false, [](Settings & s) -> void* { return &s.Drive.name; } \
  }
// The lambda returns the array itself, which decays to a pointer to its first char; Size is the
// whole buffer's length.
#define BW_STRING(name)                                                                                \
  {                                                                                                    \
#name, kSettingString, sizeof(Settings::name), false, [](Settings & s) -> void* { return s.name; } \
  }

// The list must have exactly kSettingValueCount entries: more fails to compile, and fewer would
// leave value-initialised entries whose null Name FindSettingValue would pass to strcasecmp.
// DriveLetter is the only hand-written entry, one byte with SignExtend set, so a stored 0xFF reads
// back as 0xFFFFFFFF.
const SettingValue kSettingValues[kSettingValueCount] = {
    BW_STRING(OutputDir),
    BW_DRIVE(Interface),
    BW_DRIVE(HA),
    BW_DRIVE(TGT),
    BW_DRIVE(LUN),
    {"DriveLetter", kSettingDword, 1, true, [](Settings& s) -> void* { return &s.Drive.DriveLetter; }},
    BW_DWORD(Bitrate),
    BW_DWORD(Copyright),
    BW_DWORD(CRC),
    BW_DWORD(Original),
    BW_DWORD(Private),
    BW_DWORD(ChannelMode),
    BW_DWORD(MaxBitrate),
    BW_DWORD(VBRQuality),
    BW_DWORD(WriteID3v1),
    BW_DWORD(WriteID3v2),
    BW_DWORD(MaxRip),
    BW_STRING(OutModule),
    BW_DWORD(RipDlgRefresh),
    BW_DWORD(RepChar),
    BW_STRING(CDDBServer),
    BW_STRING(CDDBEmail),
    BW_DWORD(CDDBSilent),
    BW_STRING(FilenameFmt),
    BW_DWORD(Playlist),
    BW_DWORD(SFV),
    BW_DWORD(CreateDir),
    BW_STRING(PlaylistFmt),
    BW_DWORD(ExtM3U),
    BW_DWORD(RepSpaces),
    BW_STRING(SFVFmt),
    BW_STRING(DirFmt),
    BW_DWORD(CDDBQueryMode),
    BW_DWORD(Speed),
    BW_DWORD(CDPlayerINI),
    BW_DWORD(WavInfoChunk),
    BW_DWORD(NoEncoderRemind),
    BW_DWORD(CompilationDetect),
    BW_DWORD(UseProxy),
    BW_STRING(Proxy),
    BW_DWORD(ProxyPort),
    BW_DWORD(Normalize),
    BW_DWORD(NormalizePercent),
    BW_STRING(CmdProfile),
    BW_DWORD(CmdDelete),
    BW_DWORD(UseDirTemplate),
    BW_STRING(BaseOutDir),
    BW_DWORD(AutoSaveCDDBResult),
    BW_DWORD(ReadMethod),
    BW_STRING(Language),
    BW_DWORD(CDText),
    BW_DWORD(CapitalizeCDText),
    BW_STRING(ACMCodec),
    BW_STRING(ACMFormat),
    BW_DWORD(MACLevel),
    BW_DWORD(RipMode),
    BW_DWORD(ParanoiaMode),
    BW_DWORD(ParanoiaRetries),
    BW_DWORD(BitrateMode),
    BW_DWORD(AvgBitrate),
    BW_DWORD(AACMpegVersion),
    BW_DWORD(AACObjectType),
    BW_DWORD(AACAllowMidside),
    BW_DWORD(AACUseTNS),
    BW_DWORD(AACBitrate),
    BW_DWORD(AACBandwidth),
    BW_DWORD(AACOutputFormat),
    BW_STRING(MusicBrainzServer),
    BW_DWORD(UseMusicBrainz),
    BW_STRING(ReadOffsets),
    BW_DWORD(AccurateRip),
    BW_STRING(AccurateRipServer),
    BW_STRING(AccurateRipPath),
    BW_DWORD(AccurateRipTimeout),
    BW_DWORD(AccurateRipConfidence),
    BW_DWORD(RipLog),
    BW_DWORD(CueSheet),
    BW_STRING(LogFmt),
    BW_DWORD(ID3v2Version),
};

#undef BW_DWORD
#undef BW_DRIVE
#undef BW_STRING

// A linear, case-insensitive scan, so "outputdir" finds OutputDir; the first match wins, and an
// unknown name gives nullptr.
const SettingValue* FindSettingValue(const std::string& name) {
  for (const SettingValue& value : kSettingValues)
    if (strcasecmp(value.Name, name.c_str()) == 0) return &value;
  return nullptr;
}

uint32_t GetDwordSetting(const Settings& settings, const SettingValue& value) {
  // Field takes a non-const Settings, so constness is cast away here; this function only reads
  // through the pointer.
  const void* field = value.Field(const_cast<Settings&>(settings));
  switch (value.Size) {
    case 1:
      // A byte such as 0xFE reads as 0xFFFFFFFE when sign-extended and as 254 otherwise; two-byte
      // fields are always zero-extended.
      return value.SignExtend ? static_cast<uint32_t>(static_cast<int32_t>(*static_cast<const signed char*>(field)))
                              : *static_cast<const uint8_t*>(field);
    case 2: return *static_cast<const uint16_t*>(field);
    // Every other size copies four bytes, and memcpy makes no assumption about the field's
    // alignment. Callers pass dword entries only; a string entry would have the first four bytes
    // of its text read.
    default: {
      uint32_t dword;
      std::memcpy(&dword, field, sizeof dword);
      return dword;
    }
  }
}

// Narrow fields keep only the low bits: 300 written to a one-byte field stores 44. Writing
// 0xFFFFFFFF to DriveLetter stores 0xFF, which the getter sign-extends back to 0xFFFFFFFF.
void SetDwordSetting(Settings& settings, const SettingValue& value, uint32_t dword) {
  void* field = value.Field(settings);
  switch (value.Size) {
    case 1: *static_cast<uint8_t*>(field) = static_cast<uint8_t>(dword); break;
    case 2: *static_cast<uint16_t*>(field) = static_cast<uint16_t>(dword); break;
    default: std::memcpy(field, &dword, sizeof dword); break;
  }
}

const char* GetStringSetting(const Settings& settings, const SettingValue& value) {
  // No copy is made: the pointer aims into settings itself, so it lives as long as that object
  // does and sees later writes.
  return static_cast<const char*>(value.Field(const_cast<Settings&>(settings)));
}
