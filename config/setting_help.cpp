/*
 * Holds a help table keyed by setting name, where each row gives a meaning and an inclusive
 * numeric range, and answers queries about a SettingValue from it. Find is the one lookup behind
 * the three range queries: DescribeSetting formats a row, SettingRange hands out its bounds, and
 * SettingInRange checks a number against them and words the refusal. SettingTextAllowed stands
 * apart and checks only CDDBEmail text. A name without a row is treated like a row without a
 * range: it gets no description and no bounds, and every number passes.
 */
#include "config/setting_help.h"

#include <cstring>

namespace {

// One row of kHelp. Name must equal SettingValue::Name exactly, case included, because Find
// compares with strcmp.
struct SettingHelp {
  const char* Name;
  long long Low, High;  // Low > High: no range beyond the field's
  const char* Meaning;
};

// Any pair with Low above High would do; 1 > 0 makes every query below skip the range.
constexpr long long kAny = 1, kNone = 0;  // Low, High of a value without a narrower range

// Bounds are inclusive and signed, so ReadMethod's -1 lies within its range. A row with a range
// such as Bitrate is described as "8 to 320: MP3 bitrate in kbit/s (the least in variable mode)".
const SettingHelp kHelp[] = {
    {"OutputDir", kAny, kNone, "output folder of ripped files"},
    {"Interface", 1, 3, "access method of the current drive: 1 ASPI, 2 SCSI pass-through, 3 CD-ROM ioctls"},
    {"HA", kAny, kNone, "host adapter of the current drive"},
    {"TGT", kAny, kNone, "target of the current drive"},
    {"LUN", kAny, kNone, "logical unit of the current drive"},
    {"DriveLetter", kAny, kNone, "letter of the current drive"},
    {"Bitrate", 8, 320, "MP3 bitrate in kbit/s (the least in variable mode)"},
    {"Copyright", 0, 1, "MP3 copyright flag, also in WAV INFO chunks"},
    {"CRC", 0, 1, "MP3 CRC flag"},
    {"Original", 0, 1, "MP3 original flag"},
    {"Private", 0, 1, "MP3 private flag"},
    {"ChannelMode", 1, 4, "MP3 channel mode: 1 stereo, 2 joint stereo, 3 dual channel, 4 mono"},
    {"MaxBitrate", 0, 320, "largest MP3 bitrate in kbit/s in variable mode"},
    {"VBRQuality", 0, 9, "variable-bitrate quality, 0 high to 9 low"},
    {"WriteID3v1", 0, 1, "append ID3v1 tags"},
    {"WriteID3v2", 0, 1, "prepend ID3v2 tags"},
    {"MaxRip", kAny, kNone, "sectors read per command (0 reads one at a time)"},
    {"OutModule", kAny, kNone, "output module, by the name 'modules' lists"},
    {"RipDlgRefresh", 10, 10000, "refresh period of the progress display in ms"},
    {"RepChar", kAny, kNone, "replaces characters not allowed in file names (0 ends the name there)"},
    {"CDDBServer", kAny, kNone, "freedb server"},
    {"CDDBEmail", kAny, kNone, "e-mail address for freedb"},
    {"CDDBSilent", 0, 1, "no error messages from freedb requests"},
    {"FilenameFmt", kAny, kNone,
     "file name template: %1 track, %2 title, %3 artist, %4 album, %5 year, %6 genre, %7 comment"},
    {"Playlist", 0, 1, "write an M3U playlist per job"},
    {"SFV", 0, 1, "write an SFV file per job"},
    {"CreateDir", 0, 1, "kept for older versions; unused"},
    {"PlaylistFmt", kAny, kNone, "playlist name template"},
    {"ExtM3U", 0, 1, "extended M3U information"},
    {"RepSpaces", 0, 1, "replace spaces by underscores in names"},
    {"SFVFmt", kAny, kNone, "SFV file name template"},
    {"DirFmt", kAny, kNone, "folder template"},
    {"CDDBQueryMode", 0, 2, "0 never ask freedb, 1 ask for every new disc, 2 ask first"},
    {"Speed", 0, 65535, "read speed in kB/s; 65535 is the drive's most"},
    {"CDPlayerINI", 0, 1, "use the cdplayer.ini cache"},
    {"WavInfoChunk", 0, 1, "add LIST/INFO chunks to WAV files"},
    {"NoEncoderRemind", 0, 1, "no reminder about a missing MP3 encoder"},
    {"CompilationDetect", 0, 1, "detect compilations in freedb answers"},
    {"UseProxy", 0, 1, "use a web proxy for freedb"},
    {"Proxy", kAny, kNone, "proxy host"},
    {"ProxyPort", 0, 65535, "proxy port"},
    {"Normalize", 0, 1, "normalise each track's volume"},
    {"NormalizePercent", 1, 100, "target peak of normalisation in percent"},
    {"CmdProfile", kAny, kNone, "command-line encoder profile"},
    {"CmdDelete", 0, 1, "delete the command-line encoder's intermediate WAV files"},
    {"UseDirTemplate", 0, 1, "make folders from DirFmt"},
    {"BaseOutDir", kAny, kNone, "base folder for DirFmt"},
    {"AutoSaveCDDBResult", 0, 1, "keep freedb answers in cdplayer.ini"},
    {"ReadMethod", -1, 10, "audio read method, -1 to detect it at the next rip"},
    {"Language", kAny, kNone, "language file; empty for English"},
    {"CDText", 0, 1, "read CD-Text when a disc is found"},
    {"CapitalizeCDText", 0, 1, "capitalise CD-Text"},
    {"ACMCodec", kAny, kNone,
     "codec of the Audio Compression Manager module, by its short name: MS-ADPCM, IMA ADPCM, GSM 6.10, CCITT G.711, "
     "MPEG Layer-3, MS-PCM"},
    {"ACMFormat", kAny, kNone,
     "format of that codec, by its description, exactly: \"44,100 kHz, 4 Bit, Stereo\" (ADPCM), \"44,100 kHz, Mono\" "
     "(GSM), \"A-Law, 44,100 kHz, 8 Bit, Mono\" or u-Law (G.711), \"128 kBit/s, 44,100 Hz, Stereo\" (32 to 320 "
     "kBit/s), \"44,100 kHz, 8 Bit, Mono\" (PCM)"},
    {"MACLevel", 1000, 5000, "Monkey's Audio compression level"},
    {"RipMode", 1, 3, "1 fast, 2 Paranoia, 3 verified (fast, Paranoia again where AccurateRip does not confirm)"},
    {"ParanoiaMode", 0, 255, "Paranoia mode flags"},
    {"ParanoiaRetries", 1, 1000, "Paranoia retries per sector"},
    {"BitrateMode", 1, 3, "1 constant, 2 variable, 3 average bitrate"},
    {"AvgBitrate", 8, 320, "average bitrate in kbit/s"},
    {"AACMpegVersion", 0, 1, "AAC MPEG version: 0 MPEG-4, 1 MPEG-2"},
    {"AACObjectType", 1, 4, "AAC object type"},
    {"AACAllowMidside", 0, 1, "AAC mid/side coding"},
    {"AACUseTNS", 0, 1, "AAC temporal noise shaping"},
    {"AACBitrate", kAny, kNone, "AAC bitrate in bit/s"},
    {"AACBandwidth", kAny, kNone, "AAC bandwidth in Hz"},
    {"AACOutputFormat", 0, 1, "AAC output: 0 raw, 1 ADTS"},
    {"ReadOffsets", kAny, kNone, "read-offset corrections in samples: \"VENDOR PRODUCT=+6;...\""},
    {"AccurateRip", 0, 1, "look tracks up in AccurateRip (verified mode always does)"},
    {"AccurateRipServer", kAny, kNone, "AccurateRip base URL"},
    {"AccurateRipPath", kAny, kNone,
     "dBAR file path below the base URL: {c1} {c2} {c3} the last, second-to-last and third-to-last hex digit of "
     "id1, {tracks} the audio-track count (3 digits), {id1} {id2} {freedb} the disc ids (8 hex digits)"},
    {"AccurateRipTimeout", 1, 300, "seconds an AccurateRip lookup may take"},
    {"AccurateRipConfidence", 1, 255, "confidence that makes a fast read final in verified mode"},
    {"RipLog", 0, 1, "write a checksummed rip log per job"},
    {"CueSheet", 0, 1, "write a cue sheet per job"},
    {"LogFmt", kAny, kNone, "rip log and cue sheet name template"},
    {"MusicBrainzServer", kAny, kNone, "MusicBrainz server (base URL)"},
    {"UseMusicBrainz", 0, 1, "look disc texts up in MusicBrainz before freedb"},
    {"ID3v2Version", 3, 4, "version of the ID3v2 tags (3 or 4)"},
};

// Scans the table in order and returns the first row whose name equals value.Name. The result is
// nullptr when none does; callers turn that into an empty description, no bounds, or an accepted
// value.
const SettingHelp* Find(const SettingValue& value) {
  for (const SettingHelp& help : kHelp)
    if (std::strcmp(help.Name, value.Name) == 0) return &help;
  return nullptr;
}

}  // namespace

std::string DescribeSetting(const SettingValue& value) {
  const SettingHelp* help = Find(value);
  // An unknown setting gets an empty string, not its bare name.
  if (!help) return {};
  // A row without a range yields the meaning alone. Otherwise the bounds come first: RipMode gives
  // "1 to 3: 1 fast, 2 Paranoia, 3 verified (...)".
  if (help->Low > help->High) return help->Meaning;
  return std::to_string(help->Low) + " to " + std::to_string(help->High) + ": " + help->Meaning;
}

bool SettingTextAllowed(const SettingValue& value, const std::string& text, std::string* error) {
  // Only CDDBEmail is checked, and only for a space or a tab. Every other setting, and any text
  // without blanks, passes; *error is written only when false is returned.
  if (std::strcmp(value.Name, "CDDBEmail") != 0 || text.find_first_of(" \t") == std::string::npos) return true;
  *error = "CDDBEmail takes no blanks (the freedb server splits its greeting at them), not \"" + text + "\"";
  return false;
}

// *low and *high are written only when true is returned, so the caller's variables stay untouched
// for an unknown setting or one without a range.
bool SettingRange(const SettingValue& value, long long* low, long long* high) {
  const SettingHelp* help = Find(value);
  if (!help || help->Low > help->High) return false;
  *low = help->Low;
  *high = help->High;
  return true;
}

bool SettingInRange(const SettingValue& value, long long number, std::string* error) {
  const SettingHelp* help = Find(value);
  // Accepts an unknown setting, one without a range, or a number within Low to High inclusive;
  // only otherwise is *error filled. Example: RipMode with 7 fails because 7 > 3, giving "RipMode
  // takes 1 to 3 (1 fast, 2 Paranoia, 3 verified (...)), not 7".
  if (!help || help->Low > help->High || (number >= help->Low && number <= help->High)) return true;
  *error = std::string(value.Name) + " takes " + std::to_string(help->Low) + " to " + std::to_string(help->High) +
           " (" + help->Meaning + "), not " + std::to_string(number);
  return false;
}
