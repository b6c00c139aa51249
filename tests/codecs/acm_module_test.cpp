// The ACM output module over the ACM layer's drivers, as the rip engine drives it: each codec's
// WAV file parsed chunk by chunk, probed by ffprobe and decoded by ffmpeg; G.711 and PCM checked
// sample by sample against the standard's tables; bad names and a full disk refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "codecs/acm/msacm.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "output/modules/acm_lookup.h"
#include "output/modules/module_failure.h"
#include "output/modules/registry.h"
#include "tests/codecs/encoder_support.h"

namespace {

const char kAcm[] = "Audio Compression Manager (*.wav)";
constexpr uint32_t kSectors = 101, kChunk = 26;  // the last chunk is shorter than the others
constexpr long kFrames = kSectors * 588;

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// The chunks of a RIFF/WAVE file, checked for a RIFF size that spans the file and for chunks
// that lie inside it at even offsets.
struct WavChunks {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> List;
  std::string Error;
  const std::vector<uint8_t>* Find(const std::string& id) const {
    for (const auto& [name, body] : List)
      if (name == id) return &body;
    return nullptr;
  }
  std::string Ids() const {
    std::string ids;
    for (const auto& chunk : List) ids += chunk.first + ",";
    return ids;
  }
};

WavChunks ParseWav(const std::vector<uint8_t>& f) {
  WavChunks w;
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0)
    return w.Error = "not RIFF/WAVE", w;
  if (Le32(f.data() + 4) != f.size() - 8) return w.Error = "RIFF size does not span the file", w;
  for (size_t at = 12; at < f.size();) {
    if (at + 8 > f.size()) return w.Error = "truncated chunk header", w;
    const uint32_t size = Le32(f.data() + at + 4);
    if (at + 8 + size > f.size()) return w.Error = "chunk beyond the end", w;
    w.List.emplace_back(std::string(f.begin() + at, f.begin() + at + 4),
                        std::vector<uint8_t>(f.begin() + at + 8, f.begin() + at + 8 + size));
    at += 8 + size + (size & 1);
  }
  return w;
}

// G.711 by its segments and decision levels, written apart from the coder's formulation.
uint8_t LinearToAlaw(int pcm) {
  static constexpr int kEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
  pcm >>= 3;
  int mask = 0xD5;
  if (pcm < 0) mask = 0x55, pcm = -pcm - 1;
  int seg = 0;
  while (seg < 8 && pcm > kEnds[seg]) ++seg;
  if (seg >= 8) return uint8_t(0x7F ^ mask);
  int a = seg << 4 | ((seg < 2 ? pcm >> 1 : pcm >> seg) & 0xF);
  return uint8_t(a ^ mask);
}
int AlawToLinear(uint8_t a) {
  a ^= 0x55;
  int t = (a & 0xF) << 4, seg = (a & 0x70) >> 4;
  t += seg == 0 ? 8 : 0x108;
  if (seg > 1) t <<= seg - 1;
  return (a & 0x80) ? t : -t;
}
uint8_t LinearToUlaw(int pcm) {
  static constexpr int kEnds[8] = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};
  // The magnitude in ones' complement, as the ITU's reference code takes it.
  int mask = 0xFF;
  if (pcm < 0) mask = 0x7F, pcm = ~pcm;
  pcm = std::min(pcm >> 2, 8159) + (0x84 >> 2);
  int seg = 0;
  while (seg < 8 && pcm > kEnds[seg]) ++seg;
  if (seg >= 8) return uint8_t(0x7F ^ mask);
  return uint8_t((seg << 4 | ((pcm >> (seg + 1)) & 0xF)) ^ mask);
}
int UlawToLinear(uint8_t u) {
  u = uint8_t(~u);
  int t = (((u & 0xF) << 3) + 0x84) << ((u & 0x70) >> 4);
  return (u & 0x80) ? 0x84 - t : t - 0x84;
}

enum class Check { Alaw, Ulaw, Pcm8, Pcm16, Lossy, Mp3 };

struct AcmCase {
  const char* name;
  const char* codec;
  const char* format;
  const char* probedCodec;  // ffprobe's codec_name
  uint16_t tag, channels, blockAlign;
  std::vector<uint32_t> extra;  // cbSize, then the leading 16-bit words of the extra bytes
  Check check;
  long maxExtraFrames;  // frames a decoder may give back beyond the track
  double minSnrDb;      // lossy coders: signal to error of the decoded audio, aligned
};
void PrintTo(const AcmCase& c, std::ostream* os) { *os << c.name; }

// The PCM the format is made from: the track itself, or the rounded-down mean of its channels.
std::vector<int> Expected(const std::vector<int16_t>& pcm, unsigned channels) {
  if (channels == 2) return {pcm.begin(), pcm.end()};
  std::vector<int> mono(pcm.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = (pcm[2 * i] + pcm[2 * i + 1]) >> 1;
  return mono;
}

std::vector<int16_t> DecodeRaw(const std::string& path, const TempDir& dir, std::string* errors) {
  int status = -1;
  const std::string out = dir / "decoded.raw";
  *errors =
      RunCommand("ffmpeg -nostdin -v error -y -i " + Quoted(path) + " -f s16le " + Quoted(out) + " 2>&1", &status);
  if (status != 0) *errors += " (exit " + std::to_string(status) + ")";
  std::vector<uint8_t> bytes = ReadFile(out);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Signal to error in dB, the decoded samples taken from `skip` on.
double SnrDb(const std::vector<int>& want, const std::vector<int16_t>& got, size_t skip) {
  double signal = 0, noise = 0;
  for (size_t i = 0; i < want.size() && i + skip < got.size(); ++i) {
    signal += double(want[i]) * want[i];
    noise += double(want[i] - got[i + skip]) * (want[i] - got[i + skip]);
  }
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

class AcmModule : public ::testing::TestWithParam<AcmCase> {
 protected:
  void SetUp() override {
    RestoreDefaults(gSettings, DriveAddress{});
    RegisterOutputModulesIn(BW_PROGRAM_DIR);
    module_ = gModuleRegistry.Slots[size_t(FindOutputModule(kAcm))].Descriptor;
  }
  void TearDown() override { UnloadOutputModules(); }
  void Choose(const char* codec, const char* format) {
    std::snprintf(gSettings.ACMCodec, sizeof gSettings.ACMCodec, "%s", codec);
    std::snprintf(gSettings.ACMFormat, sizeof gSettings.ACMFormat, "%s", format);
  }
  const OutputModule* module_ = nullptr;
  TempDir dir_;
  TestJob texts_;
};

TEST_P(AcmModule, WritesAWavFileThatPlayersRead) {
  const AcmCase& c = GetParam();
  ASSERT_STREQ(module_->DisplayName, kAcm);
  Choose(c.codec, c.format);
  OutputJob job = texts_.Make(dir_.Path.string(), kSectors);
  job.WavInfoChunk = 1;
  std::vector<int16_t> pcm;
  EXPECT_GT(RipThrough(module_, &job, kSectors, kChunk, &pcm), 0u);
  const std::string path = dir_ / "03 Song.wav";
  ASSERT_STREQ(job.FullPath, path.c_str());

  // The chunks: fmt with the codec's extra bytes, fact with the track's frames for compressed
  // formats, data, the INFO list behind it.
  const std::vector<uint8_t> file = ReadFile(path);
  const WavChunks w = ParseWav(file);
  ASSERT_EQ(w.Error, "");
  ASSERT_EQ(w.Ids(), c.tag == 1 ? "fmt ,data,LIST," : "fmt ,fact,data,LIST,");
  const std::vector<uint8_t>& fmt = *w.Find("fmt ");
  ASSERT_EQ(fmt.size(), 18u + c.extra[0]);
  EXPECT_EQ(Le16(&fmt[0]), c.tag);
  EXPECT_EQ(Le16(&fmt[2]), c.channels);
  EXPECT_EQ(Le32(&fmt[4]), 44100u);
  EXPECT_EQ(Le16(&fmt[12]), c.blockAlign);
  for (size_t i = 0; i < c.extra.size(); ++i) EXPECT_EQ(Le16(&fmt[16 + 2 * i]), c.extra[i]) << "word " << i;
  if (c.tag != 1) {
    EXPECT_EQ(Le32(w.Find("fact")->data()), uint32_t(kFrames));
  }
  const std::vector<uint8_t>& list = *w.Find("LIST");
  EXPECT_EQ(std::string(list.begin(), list.begin() + 4), "INFO");

  // What ffprobe and ffmpeg make of it.
  EXPECT_EQ(ProbeStream(path, "codec_name"), c.probedCodec);
  EXPECT_EQ(ProbeStream(path, "channels"), std::to_string(c.channels));
  EXPECT_EQ(RunCommand("ffprobe -v error -show_entries format_tags=title -of csv=p=0 " + Quoted(path)),
            std::string(texts_.Title) + "\n");
  std::string errors;
  const std::vector<int16_t> decoded = DecodeRaw(path, dir_, &errors);
  EXPECT_EQ(errors, "");
  const long frames = long(decoded.size()) / c.channels;
  EXPECT_GE(frames, kFrames);
  EXPECT_LE(frames, kFrames + c.maxExtraFrames);

  const std::vector<int> want = Expected(pcm, c.channels);
  const std::vector<uint8_t>& data = *w.Find("data");
  ASSERT_GE(decoded.size(), want.size());
  size_t wrong = 0, wrongBytes = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    int coded = 0, back = 0;
    switch (c.check) {
      case Check::Alaw: coded = LinearToAlaw(want[i]), back = AlawToLinear(uint8_t(coded)); break;
      case Check::Ulaw: coded = LinearToUlaw(want[i]), back = UlawToLinear(uint8_t(coded)); break;
      case Check::Pcm8: coded = ((want[i] >> 8) & 0xFF) ^ 0x80, back = (want[i] >> 8) * 256; break;
      case Check::Pcm16: coded = want[i] & 0xFF, back = want[i]; break;
      case Check::Lossy:
      case Check::Mp3: continue;
    }
    const size_t width = c.check == Check::Pcm16 ? 2 : 1;
    wrongBytes += data[i * width] != coded;
    wrong += decoded[i] != back;
  }
  EXPECT_EQ(wrongBytes, 0u);
  EXPECT_EQ(wrong, 0u);
  // The Layer III audio lies behind the encoder delay that the format states.
  const size_t delay = c.check == Check::Mp3 ? Le16(&fmt[28]) : 0;
  if (c.check == Check::Lossy || c.check == Check::Mp3) {
    EXPECT_GE(SnrDb(want, decoded, delay * c.channels), c.minSnrDb);
  }
}

// Frames of padding: ADPCM and GSM complete the last block with silence; LAME puts its delay in
// front and completes the last frame (the WAV file has no field a decoder would trim them by).
INSTANTIATE_TEST_SUITE_P(
    Codecs, AcmModule,
    ::testing::Values(
        AcmCase{"MsAdpcmStereo",
                "MS-ADPCM",
                "44,100 kHz, 4 Bit, Stereo",
                "adpcm_ms",
                2,
                2,
                2048,
                {32, 2036, 7, 256, 0, 512, 0xFF00},
                Check::Lossy,
                2035,
                15},
        AcmCase{"MsAdpcmMono",
                "MS-ADPCM",
                "44,100 kHz, 4 Bit, Mono",
                "adpcm_ms",
                2,
                1,
                1024,
                {32, 2036, 7},
                Check::Lossy,
                2035,
                15},
        AcmCase{"ImaAdpcmStereo",
                "IMA ADPCM",
                "44,100 kHz, 4 Bit, Stereo",
                "adpcm_ima_wav",
                0x11,
                2,
                2048,
                {2, 2041},
                Check::Lossy,
                2040,
                20},
        AcmCase{"Gsm", "GSM 6.10", "44,100 kHz, Mono", "gsm_ms", 0x31, 1, 65, {2, 320}, Check::Lossy, 319, 3},
        AcmCase{"Alaw", "CCITT G.711", "A-Law, 44,100 kHz, 8 Bit, Stereo", "pcm_alaw", 6, 2, 2, {0}, Check::Alaw, 0, 0},
        AcmCase{
            "UlawMono", "CCITT G.711", "u-Law, 44,100 kHz, 8 Bit, Mono", "pcm_mulaw", 7, 1, 1, {0}, Check::Ulaw, 0, 0},
        AcmCase{"Mp3",
                "MPEG Layer-3",
                "128 kBit/s, 44,100 Hz, Stereo",
                "mp3",
                0x55,
                2,
                1,
                {12, 1, 0, 0, 417, 1, 1105},
                Check::Mp3,
                1105 + 1152 + 576,
                0},
        AcmCase{"Pcm8Mono", "MS-PCM", "44,100 kHz, 8 Bit, Mono", "pcm_u8", 1, 1, 1, {0}, Check::Pcm8, 0, 0},
        AcmCase{"Pcm16Mono", "MS-PCM", "44,100 kHz, 16 Bit, Mono", "pcm_s16le", 1, 1, 2, {0}, Check::Pcm16, 0, 0}),
    [](const ::testing::TestParamInfo<AcmCase>& p) { return std::string(p.param.name); });

TEST_F(AcmModule, UnknownNamesFailOpenWithAClearReasonAndNoFile) {
  struct {
    const char* codec;
    const char* format;
    const char* reason;
  } cases[] = {
      {"", "44,100 kHz, 4 Bit, Stereo", "The ACM codec \"\" is not installed."},
      {"ms-adpcm", "44,100 kHz, 4 Bit, Stereo", "The ACM codec \"ms-adpcm\" is not installed."},
      {"MS-ADPCM", "44,100 kHz, 4 Bit, stereo",
       "The ACM codec \"MS-ADPCM\" has no format \"44,100 kHz, 4 Bit, stereo\"."},
      {"MS-ADPCM", "", "The ACM codec \"MS-ADPCM\" has no format \"\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    Choose(c.codec, c.format);
    OutputJob job = texts_.Make(dir_.Path.string(), 10);
    EXPECT_EQ(module_->Open(&job), 0);
    EXPECT_EQ(TakeModuleFailureDetail(), std::vector<std::string>{c.reason});
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path));
  }
}

TEST_F(AcmModule, AShortTrackAndACutShortTrackKeepTheirAudio) {
  // One sector, shorter than an ADPCM block: converted and flushed in its only Write.
  Choose("MS-ADPCM", "44,100 kHz, 4 Bit, Stereo");
  OutputJob job = texts_.Make(dir_.Path.string(), 1);
  EXPECT_EQ(RipThrough(module_, &job, 1, 26), 2048u);
  TempDir scratch;
  EXPECT_EQ(DecodeWithFfmpeg(scratch, job.FullPath).frames, 2036);
  // A track that ends early (the engine closes it after a cancel): the header states what was
  // written, the codec's last block included.
  job = texts_.Make(dir_.Path.string(), 100);
  ASSERT_NE(module_->Open(&job), 0);
  std::vector<int16_t> pcm = TestAudio(10 * 588);
  EXPECT_EQ(module_->Write(pcm.data(), 10 * 2352), 2 * 2048u);
  EXPECT_NE(module_->Close(), 0);
  const WavChunks w = ParseWav(ReadFile(job.FullPath));
  ASSERT_EQ(w.Error, "");
  EXPECT_EQ(w.Find("data")->size(), 3 * 2048u);
  EXPECT_EQ(Le32(w.Find("fact")->data()), 10 * 588u);
}

TEST_F(AcmModule, AChunkLongerThanTheFirstFailsTheTrackInsteadOfOverrunning) {
  // The buffers are prepared on the first chunk; the engine never sends a longer one later, but a
  // caller that did must get a failed track, not a write past them.
  Choose("MS-ADPCM", "44,100 kHz, 4 Bit, Stereo");
  OutputJob job = texts_.Make(dir_.Path.string(), 100);
  ASSERT_NE(module_->Open(&job), 0);
  std::vector<int16_t> pcm = TestAudio(10 * 588);
  module_->Write(pcm.data(), 2352);
  EXPECT_EQ(module_->Write(pcm.data(), 10 * 2352), 0u);
  EXPECT_EQ(module_->Write(pcm.data(), 2352), 0u);
  EXPECT_EQ(module_->Close(), 0);
}

TEST_F(AcmModule, AFullDiskFailsClose) {
  Choose("IMA ADPCM", "44,100 kHz, 4 Bit, Stereo");
  EXPECT_EQ(CloseOnFullDisk(module_, texts_.Make(dir_.Path.string(), 3000)), 0)
      << "1 = Close claimed success, 2 = Open failed";
}

TEST(AcmLayer, RefusesRecordsOutOfRangeAndKeepsTheBufferBounds) {
  HACMDRIVERID id = FindAcmDriver("MS-ADPCM");
  ASSERT_NE(id, nullptr);
  ACMDRIVERDETAILSA details{};
  details.cbStruct = sizeof details - 1;
  EXPECT_EQ(acmDriverDetailsA(id, &details, 0), MMSYSERR_INVALPARAM);
  EXPECT_EQ(acmDriverDetailsA(reinterpret_cast<HACMDRIVERID>(&details), &details, 0), MMSYSERR_INVALHANDLE);
  HACMDRIVER driver = nullptr;
  ASSERT_EQ(acmDriverOpen(&driver, id, 0), MMSYSERR_NOERROR);
  uint32_t largest = 0;
  ASSERT_EQ(acmMetrics(driver, ACM_METRIC_MAX_SIZE_FORMAT, &largest), MMSYSERR_NOERROR);
  EXPECT_EQ(largest, 18u + 32u);
  // A format buffer smaller than the driver's formats is refused, not overrun.
  std::vector<uint8_t> small(30, 0xEE);
  ACMFORMATDETAILSA format{};
  format.cbStruct = sizeof format;
  format.pwfx = reinterpret_cast<WAVEFORMATEX*>(small.data());
  format.cbwfx = 20;
  EXPECT_FALSE(FindAcmFormat(driver, "44,100 kHz, 4 Bit, Stereo", &format));
  EXPECT_EQ(std::count(small.begin() + 20, small.end(), 0xEE), 10);
  acmDriverClose(driver, 0);

  // A stream refuses unprepared headers, more source than prepared, and a destination too small
  // for the output; a source the codecs cannot take opens no stream.
  const WAVEFORMATEX source = AcmSourceFormat();
  WAVEFORMATEX mono16 = {WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
  WAVEFORMATEX at48k = source;
  at48k.nSamplesPerSec = 48000;
  HACMSTREAM stream = nullptr;
  EXPECT_EQ(acmStreamOpen(&stream, nullptr, &at48k, &mono16, nullptr, 0, 0, 0), ACMERR_NOTPOSSIBLE);
  EXPECT_EQ(acmStreamOpen(&stream, nullptr, &mono16, &source, nullptr, 0, 0, 0), ACMERR_NOTPOSSIBLE);
  ASSERT_EQ(acmStreamOpen(&stream, nullptr, &source, &mono16, nullptr, 0, 0, 0), MMSYSERR_NOERROR);
  std::vector<uint8_t> in(4000), out(1000);
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof header;
  header.pbSrc = in.data();
  header.cbSrcLength = 4000;
  header.pbDst = out.data();
  header.cbDstLength = 1000;
  EXPECT_EQ(acmStreamConvert(stream, &header, 0), ACMERR_UNPREPARED);
  ASSERT_EQ(acmStreamPrepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
  header.cbSrcLength = 4004;
  EXPECT_EQ(acmStreamConvert(stream, &header, 0), MMSYSERR_INVALPARAM);
  header.cbSrcLength = 2000;
  ASSERT_EQ(acmStreamConvert(stream, &header, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(header.cbDstLengthUsed, 1000u);
  header.cbSrcLength = 4000;  // 2000 bytes of output do not fit in 1000
  EXPECT_EQ(acmStreamConvert(stream, &header, 0), ACMERR_NOTPOSSIBLE);
  header.cbSrcLength = 10;
  EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), MMSYSERR_INVALPARAM);
  header.cbSrcLength = 4000;
  EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(acmStreamClose(stream, 0), MMSYSERR_NOERROR);
}

TEST(AcmLayer, BlockCodersTakeWholeBlocksUntilTheEnd) {
  // MS ADPCM stereo: 2036 frames a block. 3000 frames give one block and leave 964 frames;
  // the END call takes them and completes the block.
  const WAVEFORMATEX source = AcmSourceFormat();
  HACMDRIVER driver = nullptr;
  ASSERT_EQ(acmDriverOpen(&driver, FindAcmDriver("MS-ADPCM"), 0), MMSYSERR_NOERROR);
  std::vector<uint8_t> format(50);
  ACMFORMATDETAILSA details{};
  details.pwfx = reinterpret_cast<WAVEFORMATEX*>(format.data());
  details.cbwfx = 50;
  ASSERT_TRUE(FindAcmFormat(driver, "44,100 kHz, 4 Bit, Stereo", &details));
  HACMSTREAM stream = nullptr;
  ASSERT_EQ(acmStreamOpen(&stream, nullptr, &source, details.pwfx, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME),
            MMSYSERR_NOERROR);
  uint32_t perBlock = 0, room = 0;
  EXPECT_EQ(acmStreamSize(stream, 2048, &perBlock, ACM_STREAMSIZEF_DESTINATION), MMSYSERR_NOERROR);
  EXPECT_EQ(perBlock, 2036u * 4);
  EXPECT_EQ(acmStreamSize(stream, 3000 * 4, &room, ACM_STREAMSIZEF_SOURCE), MMSYSERR_NOERROR);
  EXPECT_EQ(room, 2 * 2048u);
  std::vector<uint8_t> in(3000 * 4, 1), out(room);
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof header;
  header.pbSrc = in.data();
  header.cbSrcLength = uint32_t(in.size());
  header.pbDst = out.data();
  header.cbDstLength = room;
  ASSERT_EQ(acmStreamPrepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
  ASSERT_EQ(acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_START), MMSYSERR_NOERROR);
  EXPECT_EQ(header.cbSrcLengthUsed, 2036u * 4);
  EXPECT_EQ(header.cbDstLengthUsed, 2048u);
  header.cbSrcLength = 964 * 4;
  ASSERT_EQ(acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_END), MMSYSERR_NOERROR);
  EXPECT_EQ(header.cbSrcLengthUsed, 964u * 4);
  EXPECT_EQ(header.cbDstLengthUsed, 2048u);
  // Nothing may follow the end.
  EXPECT_EQ(acmStreamConvert(stream, &header, 0), ACMERR_NOTPOSSIBLE);
  header.cbSrcLength = uint32_t(in.size());
  EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(acmStreamClose(stream, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(acmDriverClose(driver, 0), MMSYSERR_NOERROR);
}

}  // namespace
