/*
 * Builds, once, a fixed table of six ACM drivers: MS ADPCM, IMA ADPCM, GSM 6.10, G.711, Layer III
 * and PCM. Each driver lists its formats as WAVEFORMATEX blobs at 44100 Hz, each with a
 * description. A driver id is the address of an entry in the const static vector, so AcmDriverOf
 * recognises an id by comparing pointers, and those addresses stay fixed for the life of the
 * program. AcmCanConvert accepts only 16-bit PCM sources of one or two channels. The destination
 * must match one of the driver's blobs byte for byte, extra bytes included, so callers must pass a
 * format exactly as it was enumerated.
 */
#include "codecs/acm/acm_drivers.h"

#include <cstring>
#include <set>

namespace {

// Every format is built at this rate, and AcmCanConvert rejects a source at any other rate.
constexpr uint32_t kRate = 44100;
constexpr const char* kIcon = "audio-x-generic";
constexpr const char* kLavCopyright = "Coder: libavcodec, the FFmpeg developers";
constexpr const char* kLgpl = "GNU Lesser General Public License, version 2.1 or later";

// Any count other than 1 is named Stereo; the builders below pass only 1 or 2.
const char* ChannelName(unsigned channels) { return channels == 1 ? "Mono" : "Stereo"; }

// "44,100 kHz, 4 Bit, Stereo", with an optional prefix naming the coding.
std::string PcmLikeDescription(const char* prefix, unsigned bits, unsigned channels) {
  return std::string(prefix) + "44,100 kHz, " + std::to_string(bits) + " Bit, " + ChannelName(channels);
}

// Lays out the fixed header with the extra bytes straight after it. cbSize is set to the extra
// length, which AcmCanConvert and acmStreamOpen use to know the blob's full size. The aggregate
// follows the header's field order: tag, channels, rate, average bytes per second, block align,
// bits, cbSize.
AcmFormat MakeFormat(uint16_t tag, unsigned channels, uint32_t bytesPerSecond, uint16_t blockAlign, uint16_t bits,
                     const std::vector<uint8_t>& extra, std::string description) {
  AcmFormat f;
  f.Wave.resize(sizeof(WAVEFORMATEX) + extra.size());
  WAVEFORMATEX w{tag,  static_cast<uint16_t>(channels),    kRate, bytesPerSecond, blockAlign,
                 bits, static_cast<uint16_t>(extra.size())};
  std::memcpy(f.Wave.data(), &w, sizeof w);
  if (!extra.empty()) std::memcpy(f.Wave.data() + sizeof w, extra.data(), extra.size());
  f.Description = std::move(description);
  return f;
}

// Appends the low 16 bits in little-endian order. Negative values are stored in two's complement,
// so the coefficient -256 is appended as 0x00 then 0xFF.
void Put16(std::vector<uint8_t>& v, int value) {
  v.push_back(static_cast<uint8_t>(value));
  v.push_back(static_cast<uint8_t>(static_cast<unsigned>(value) >> 8));
}

// ADPCM blocks of 1024 bytes per channel at 44100 Hz, as players and the reference coders use.
uint16_t AdpcmBlockAlign(unsigned channels) { return static_cast<uint16_t>(1024 * channels); }

// Each channel's block header takes 7 bytes and carries two samples, and every other byte holds
// two 4-bit samples. Mono gives (1024 - 7) * 2 / 1 + 2 = 2036 samples per block, and stereo gives
// (2048 - 14) * 2 / 2 + 2 = 2036 as well. Average bytes per second are rounded down, so mono gives
// 44100 * 1024 / 2036 = 22179. The extra bytes are the samples per block, the pair count 7, then
// the pairs.
std::vector<AcmFormat> MsAdpcmFormats() {
  // The seven predictor coefficient pairs every MS ADPCM file carries.
  static constexpr int kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                              {240, 0}, {460, -208}, {392, -232}};
  std::vector<AcmFormat> formats;
  for (unsigned channels : {1u, 2u}) {
    const uint16_t align = AdpcmBlockAlign(channels);
    const unsigned samplesPerBlock = (align - 7 * channels) * 2 / channels + 2;
    std::vector<uint8_t> extra;
    Put16(extra, static_cast<int>(samplesPerBlock));
    Put16(extra, 7);
    for (const auto& pair : kCoefficients) {
      Put16(extra, pair[0]);
      Put16(extra, pair[1]);
    }
    formats.push_back(MakeFormat(WAVE_FORMAT_ADPCM, channels, kRate * align / samplesPerBlock, align, 4, extra,
                                 PcmLikeDescription("", 4, channels)));
  }
  return formats;
}

// Each channel's header takes 4 bytes and carries one sample, and the rest of the block is 4-bit
// samples. Mono gives (1024 - 4) * 8 / 4 + 1 = 2041, and stereo gives the same. Average bytes per
// second for mono are 44100 * 1024 / 2041 = 22125, rounded down.
std::vector<AcmFormat> ImaAdpcmFormats() {
  std::vector<AcmFormat> formats;
  for (unsigned channels : {1u, 2u}) {
    const uint16_t align = AdpcmBlockAlign(channels);
    const unsigned samplesPerBlock = (align - 4 * channels) * 8 / (4 * channels) + 1;
    std::vector<uint8_t> extra;
    Put16(extra, static_cast<int>(samplesPerBlock));
    formats.push_back(MakeFormat(WAVE_FORMAT_IMA_ADPCM, channels, kRate * align / samplesPerBlock, align, 4, extra,
                                 PcmLikeDescription("", 4, channels)));
  }
  return formats;
}

// Bits per sample is 0 because the samples are not of a fixed width. Average bytes per second are
// 44100 * 65 / 320 = 8957, rounded down.
std::vector<AcmFormat> GsmFormats() {
  // 320 samples in 65 bytes (two 160-sample frames), mono only.
  std::vector<uint8_t> extra;
  Put16(extra, 320);
  return {MakeFormat(WAVE_FORMAT_GSM610, 1, kRate * 65 / 320, 65, 0, extra, "44,100 kHz, Mono")};
}

// Builds four formats: A-law mono and stereo, then u-law mono and stereo. Each sample takes one
// byte per channel, so the block align equals the channel count and the byte rate is 44100 times
// the channels.
std::vector<AcmFormat> G711Formats() {
  std::vector<AcmFormat> formats;
  for (auto [tag, prefix] : {std::pair{WAVE_FORMAT_ALAW, "A-Law, "}, std::pair{WAVE_FORMAT_MULAW, "u-Law, "}})
    for (unsigned channels : {1u, 2u})
      formats.push_back(MakeFormat(static_cast<uint16_t>(tag), channels, kRate * channels,
                                   static_cast<uint16_t>(channels), 8, {}, PcmLikeDescription(prefix, 8, channels)));
  return formats;
}

// The extra bytes follow the MPEGLAYER3WAVEFORMAT layout: id, flags as two 16-bit halves, block
// size, frames per block and codec delay. There are 14 bitrates, each with stereo before mono,
// giving 28 formats. At 128 kbps the average is 16000 bytes per second and the block size is 144 *
// 128000 / 44100 = 417, rounded down.
std::vector<AcmFormat> Mp3Formats() {
  static constexpr unsigned kBitrates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  // libmp3lame's delay in front of the audio: 576 samples plus its filter bank's 529.
  constexpr unsigned kEncoderDelay = 1105;
  std::vector<AcmFormat> formats;
  for (unsigned kbps : kBitrates) {
    for (unsigned channels : {2u, 1u}) {
      std::vector<uint8_t> extra;
      Put16(extra, MPEGLAYER3_ID_MPEG);
      Put16(extra, MPEGLAYER3_FLAG_PADDING_ISO);
      Put16(extra, 0);  // high half of fdwFlags
      Put16(extra, static_cast<int>(144 * kbps * 1000 / kRate));
      Put16(extra, 1);
      Put16(extra, kEncoderDelay);
      formats.push_back(MakeFormat(WAVE_FORMAT_MPEGLAYER3, channels, kbps * 1000 / 8, 1, 0, extra,
                                   std::to_string(kbps) + " kBit/s, 44,100 Hz, " + ChannelName(channels)));
    }
  }
  return formats;
}

// Lists 16-bit before 8-bit, and stereo before mono within each width. The block align is channels
// * bits / 8, so 8-bit mono has an align of 1 and 44100 bytes per second.
std::vector<AcmFormat> PcmFormats() {
  std::vector<AcmFormat> formats;
  for (unsigned bits : {16u, 8u})
    for (unsigned channels : {2u, 1u}) {
      const auto align = static_cast<uint16_t>(channels * bits / 8);
      formats.push_back(MakeFormat(WAVE_FORMAT_PCM, channels, kRate * align, align, static_cast<uint16_t>(bits), {},
                                   PcmLikeDescription("", bits, channels)));
    }
  return formats;
}

// Takes the driver by value with its formats empty, moves the list in and counts distinct tags
// through a set. G.711 has four formats but two tags, so its FormatTags is 2.
AcmDriverId MakeDriver(AcmDriverId driver, std::vector<AcmFormat> formats) {
  std::set<uint32_t> tags;
  for (const AcmFormat& f : formats) tags.insert(f.Header().wFormatTag);
  driver.Formats = std::move(formats);
  driver.FormatTags = static_cast<uint32_t>(tags.size());
  return driver;
}

// The push order here is the enumeration order, and it is the order acmStreamOpen tries when no
// driver is given. Each initializer follows AcmDriverId's field order; the empty formats and zero
// tag count are placeholders that MakeDriver fills.
std::vector<AcmDriverId> BuildDrivers() {
  constexpr uint32_t kCodec = ACMDRIVERDETAILS_SUPPORTF_CODEC;
  std::vector<AcmDriverId> drivers;
  drivers.push_back(MakeDriver({"MS-ADPCM",
                                "Microsoft ADPCM CODEC",
                                kLavCopyright,
                                kLgpl,
                                "Compresses 16-bit PCM to 4-bit Microsoft ADPCM, about 4:1.",
                                kIcon,
                                kCodec,
                                {},
                                0},
                               MsAdpcmFormats()));
  drivers.push_back(MakeDriver({"IMA ADPCM",
                                "IMA ADPCM CODEC",
                                kLavCopyright,
                                kLgpl,
                                "Compresses 16-bit PCM to 4-bit IMA ADPCM, about 4:1.",
                                kIcon,
                                kCodec,
                                {},
                                0},
                               ImaAdpcmFormats()));
  drivers.push_back(MakeDriver({"GSM 6.10",
                                "GSM 6.10 Audio CODEC",
                                kLavCopyright,
                                "libavcodec: GNU LGPL 2.1 or later; libgsm: free use with its copyright notice",
                                "Compresses mono 16-bit PCM with the GSM 06.10 full-rate speech coder.",
                                kIcon,
                                kCodec,
                                {},
                                0},
                               GsmFormats()));
  drivers.push_back(MakeDriver({"CCITT G.711",
                                "CCITT G.711 A-Law and u-Law CODEC",
                                kLavCopyright,
                                kLgpl,
                                "Compresses 16-bit PCM to 8-bit A-law or mu-law (ITU-T G.711), 2:1.",
                                kIcon,
                                kCodec,
                                {},
                                0},
                               G711Formats()));
  drivers.push_back(MakeDriver({"MPEG Layer-3",
                                "MPEG Layer-3 Codec",
                                "Coder: LAME (libmp3lame), the LAME developers",
                                "GNU Lesser General Public License, version 2 or later",
                                "Compresses 16-bit PCM to MPEG-1 Layer III at a constant bitrate.",
                                kIcon,
                                kCodec,
                                {},
                                0},
                               Mp3Formats()));
  drivers.push_back(MakeDriver({"MS-PCM",
                                "Microsoft PCM Converter",
                                "Brindleworth",
                                "Part of the program",
                                "Converts 16-bit PCM to 8 bits and stereo to mono.",
                                kIcon,
                                ACMDRIVERDETAILS_SUPPORTF_CONVERTER,
                                {},
                                0},
                               PcmFormats()));
  return drivers;
}

}  // namespace

// The static local is built on the first call only, and C++ makes that initialisation run once
// even under concurrent first calls.
const std::vector<AcmDriverId>& AcmDrivers() {
  static const std::vector<AcmDriverId> drivers = BuildDrivers();
  return drivers;
}

// Compares addresses without dereferencing id, so any pointer, null included, is accepted and
// anything other than an entry's address yields null.
const AcmDriverId* AcmDriverOf(const void* id) {
  for (const AcmDriverId& driver : AcmDrivers())
    if (&driver == id) return &driver;
  return nullptr;
}

// A stereo source must have a block align of 4. Since the coders can only mix down, a destination
// with more channels than the source is refused. The byte comparison means a destination differing
// only in, say, nAvgBytesPerSec or one extra byte is rejected.
bool AcmCanConvert(const AcmDriverId& driver, const WAVEFORMATEX& source, const WAVEFORMATEX& destination) {
  if (source.wFormatTag != WAVE_FORMAT_PCM || source.wBitsPerSample != 16 || source.nSamplesPerSec != kRate ||
      source.nChannels < 1 || source.nChannels > 2 || source.nBlockAlign != 2 * source.nChannels)
    return false;
  if (destination.nChannels > source.nChannels) return false;
  // The Layer III coder always takes two channels and mixes them itself.
  if (destination.wFormatTag == WAVE_FORMAT_MPEGLAYER3 && source.nChannels != 2) return false;
  for (const AcmFormat& f : driver.Formats)
    if (f.Wave.size() == sizeof(WAVEFORMATEX) + destination.cbSize &&
        std::memcmp(f.Wave.data(), &destination, f.Wave.size()) == 0)
      return true;
  return false;
}

// Starts from the plain header size, so a driver with no formats still reports a usable size;
// otherwise the result is the longest blob, header plus extra bytes.
uint32_t AcmMaxFormatSize(const AcmDriverId& driver) {
  size_t most = sizeof(WAVEFORMATEX);
  for (const AcmFormat& f : driver.Formats) most = std::max(most, f.Wave.size());
  return static_cast<uint32_t>(most);
}
