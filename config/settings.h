// The one program-wide settings record. Field names are the registry value names that store them.
// Texts are zero-terminated UTF-8 in fields of fixed size (at most size - 1 bytes).
#pragma once
#include <cstddef>
#include <cstdint>

#include "drive/drive_address.h"

// Bytes of a folder path with its terminating zero: a Linux path (PATH_MAX).
constexpr size_t kPathSize = 4096;

struct Settings {
  // The current drive: Interface, HA, TGT, LUN and DriveLetter are stored; SectorsPerRead is a
  // copy of MaxRip.
  DriveAddress Drive;
  char OutputDir[kPathSize];
  uint32_t SampleRate;
  uint32_t ChannelMode;
  uint16_t Bitrate;
  uint32_t Copyright;
  uint32_t CRC;
  uint32_t Original;
  uint32_t Private;
  uint32_t MaxBitrate;
  uint32_t BitrateMode;
  uint32_t AvgBitrate;
  uint32_t VBRQuality;
  uint16_t MaxRip;
  char OutModule[128];
  uint32_t RipDlgRefresh;
  char RepChar;
  char CDDBServer[128];
  char CDDBEmail[40];
  uint32_t CDDBSilent;
  char FilenameFmt[128];
  uint32_t Playlist;
  uint32_t SFV;
  uint32_t CreateDir;
  char PlaylistFmt[128];
  uint32_t ExtM3U;
  uint32_t RepSpaces;
  char SFVFmt[128];
  char DirFmt[128];
  uint32_t CDDBQueryMode;
  uint32_t Speed;
  uint32_t CDPlayerINI;
  uint32_t WavInfoChunk;
  uint32_t WriteID3v1;
  uint32_t WriteID3v2;
  uint32_t NoEncoderRemind;
  uint32_t CompilationDetect;
  uint32_t UseProxy;
  char Proxy[128];
  uint32_t ProxyPort;
  uint32_t Normalize;
  uint32_t NormalizePercent;
  char CmdProfile[128];
  uint8_t CmdDelete;
  char BaseOutDir[kPathSize];
  uint32_t UseDirTemplate;
  uint32_t AutoSaveCDDBResult;
  int32_t ReadMethod;
  char Language[30];
  uint32_t CDText;
  uint32_t CapitalizeCDText;
  char ACMCodec[128];
  char ACMFormat[128];
  uint32_t MACLevel;
  uint32_t RipMode;
  uint32_t ParanoiaMode;
  uint32_t ParanoiaRetries;
  uint32_t AACMpegVersion;
  uint32_t AACObjectType;
  uint32_t AACAllowMidside;
  uint32_t AACUseTNS;
  uint32_t AACBitrate;
  uint32_t AACBandwidth;
  uint32_t AACOutputFormat;
  // Not in the original registry key: the MusicBrainz client's server (a base URL) and whether the
  // disc's texts are looked for there before freedb.
  char MusicBrainzServer[128];
  uint32_t UseMusicBrainz;
  // Verified rips (not stored by the original program): read-offset corrections per drive as
  // "VENDOR PRODUCT=+6;..." (INQUIRY vendor and product, trimmed), the AccurateRip database,
  // and the per-job rip log and cue sheet.
  char ReadOffsets[256];
  uint32_t AccurateRip;            // look tracks up in AccurateRip (RipMode 3 always does)
  char AccurateRipServer[256];     // base URL the dBAR path is appended to
  char AccurateRipPath[128];       // the dBAR path below it, a pattern of {c1} {c2} {c3} {tracks} {id1} {id2} {freedb}
  uint32_t AccurateRipTimeout;     // seconds for the whole lookup
  uint32_t AccurateRipConfidence;  // verified mode: the confidence that makes a fast read final
  uint32_t RipLog;                 // write a checksummed rip log per job
  uint32_t CueSheet;               // write a cue sheet per job
  char LogFmt[128];                // name template of the rip log and the cue sheet
  uint32_t ID3v2Version;           // 3 or 4: the version of the ID3v2 tags written
};

// The program-wide settings.
extern Settings gSettings;

// Copies text into a fixed-size text field, cut at a UTF-8 character boundary so that it fits.
void SetTextField(char* field, int fieldSize, const char* text);
template <int N>
void SetTextField(char (&field)[N], const char* text) {
  SetTextField(field, N, text);
}
