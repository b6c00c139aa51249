// libfaac.so and libwmaudsdk.so driven through their exports as a program
// drives them; the files judged by ffprobe, ffmpeg and mutagen.
#include <gtest/gtest.h>

#include <cstring>

#include "codecs/common/utf16.h"
#include "codecs/faac_interface.h"
#include "codecs/wmaudsdk_interface.h"
#include "tests/codecs/encoder_support.h"

namespace {

// Loads the AAC and WMA encoder libraries with dlopen and calls their exports directly. For AAC a
// test opens a handle, overwrites the configuration the encoder hands out, sets it, runs EncodeAac
// and closes. It then checks frame count, bitrate, header and decoding. Rejected configurations
// must make set return 0 and a later encode fail. For WMA a test creates a writer, sets the input
// and output formats and text attributes, and writes PCM in chunks. It finishes and releases the
// writer, then checks the file with ffprobe, ffmpeg and mutagen.
constexpr uint32_t kFrames = 777 * 588;  // 10.4 s, not a whole number of AAC or WMA frames

// Kept mapped after the close: the leak checker cannot follow what libavcodec's dependencies keep
// in the static data of a library that is gone.
struct Library {
  // Null when dlopen failed; otherwise closed through EncoderLibrary::Close when the Library is
  // destroyed.
  std::unique_ptr<void, EncoderLibrary::Close> handle;
  // RTLD_NODELETE keeps the code mapped after that close, as the comment above requires.
  explicit Library(const char *name)
      : handle(dlopen(ProgramLibrary(name).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}
  template <class Fn>
  Fn Get(const char *symbol) const {
    // Every symbol resolves to null when the library did not load, so checking the function
    // pointers alone shows the failure.
    return handle ? reinterpret_cast<Fn>(dlsym(handle.get(), symbol)) : nullptr;
  }
};

// Members initialize in declaration order: lib comes first, so every Get below sees the loaded
// handle.
struct Faac {
  Library lib{"libfaac.so"};
  FAAC_ENC_OPEN open = lib.Get<FAAC_ENC_OPEN>("faacEncOpen");
  FAAC_ENC_GET_CURRENT_CONFIGURATION config =
      lib.Get<FAAC_ENC_GET_CURRENT_CONFIGURATION>("faacEncGetCurrentConfiguration");
  FAAC_ENC_SET_CONFIGURATION set = lib.Get<FAAC_ENC_SET_CONFIGURATION>("faacEncSetConfiguration");
  FAAC_ENC_ENCODE encode = lib.Get<FAAC_ENC_ENCODE>("faacEncEncode");
  FAAC_ENC_CLOSE close = lib.Get<FAAC_ENC_CLOSE>("faacEncClose");
};

// Encodes pcm frame by frame and flushes; false when a call failed. *frameSizes
// gets each frame's size.
bool EncodeAac(const Faac &f, FaacHandle h, unsigned long samples, unsigned long maxBytes,
               const std::vector<int16_t> &pcm, const std::string &path, std::vector<int> *frameSizes) {
  // maxBytes comes from open and bounds any single encode call's output.
  std::vector<unsigned char> out(maxBytes);
  UniqueFile file(std::fopen(path.c_str(), "wb"));
  // Only positive sizes are written and recorded. A return of 0 means the encoder is still
  // buffering and is not a failure; only a negative return fails.
  auto put = [&](int n) {
    if (n > 0) std::fwrite(out.data(), 1, static_cast<size_t>(n), file.get()), frameSizes->push_back(n);
    return n >= 0;
  };
  // Feeds samples interleaved values per call, with a short final chunk. For kFrames stereo that
  // is 913752 values: 446 calls of 2048, then one of 344.
  for (size_t at = 0; at < pcm.size(); at += samples) {
    auto n = static_cast<unsigned>(std::min<size_t>(samples, pcm.size() - at));
    if (!put(f.encode(h, pcm.data() + at, n, out.data(), static_cast<unsigned>(out.size())))) return false;
  }
  // Flushing passes 0 samples until the encoder returns 0; a negative return stops with false.
  for (int n; (n = f.encode(h, pcm.data(), 0, out.data(), static_cast<unsigned>(out.size()))) != 0;)
    if (!put(n)) return false;
  return true;
}

struct AacCase {
  const char *name;
  FaacConfiguration config;
  const char *profile;  // ffprobe's name; nullptr for raw frames, which carry none
};
// Lets gtest print the case name instead of raw bytes.
void PrintTo(const AacCase &c, std::ostream *os) { *os << c.name; }

class AacLibrary : public ::testing::TestWithParam<AacCase> {};

TEST_P(AacLibrary, EncodesAsTheRecordSays) {
  const AacCase &c = GetParam();
  Faac f;
  ASSERT_TRUE(f.open && f.config && f.set && f.encode && f.close);
  unsigned long samples = 0, maxBytes = 0;
  // open reports how many interleaved samples each encode call takes and the largest output one
  // call can give.
  FaacHandle h = f.open(44100, 2, &samples, &maxBytes);
  ASSERT_NE(h, nullptr);
  // 2048 is 1024 samples per channel for two channels.
  EXPECT_EQ(samples, 2048u);
  // The record belongs to the encoder: it is overwritten whole here and only takes effect through
  // set.
  FaacConfiguration *config = f.config(h);
  *config = c.config;
  ASSERT_EQ(f.set(h, config), 1);
  TempDir dir;
  std::string path = dir / "out.aac";
  std::vector<int> sizes;
  ASSERT_TRUE(EncodeAac(f, h, samples, maxBytes, TestAudio(kFrames), path, &sizes));
  f.close(h);
  std::vector<uint8_t> file = ReadFile(path);
  ASSERT_GT(file.size(), 1000u);
  long total = 0;
  for (int n : sizes) total += n;
  // Every byte in the file came through put, so the sizes add up to the file.
  EXPECT_EQ(static_cast<long>(file.size()), total);
  // One frame per 1024 input samples, the short last one included, plus the
  // encoder's delay.
  EXPECT_EQ(sizes.size(), (kFrames + 1023) / 1024 + 1);
  // Bits over the track's length, 456876 / 44100 ≈ 10.36 s.
  double kbps = total * 8.0 / (kFrames / 44100.0) / 1000.0;
  // BitRate counts per channel, so stereo doubles it, with a 20 % tolerance. For example, 64000
  // gives 128 ± 25.6 kbps.
  EXPECT_NEAR(kbps, 2 * c.config.BitRate / 1000.0, 0.2 * 2 * c.config.BitRate / 1000.0);
  if (!c.profile) {
    // ADTS frames start with a 12-bit sync word of all ones.
    EXPECT_FALSE(file[0] == 0xFF && (file[1] & 0xF0) == 0xF0) << "raw frames carry no ADTS header";
    return;
  }
  // Bit 3 of the second ADTS byte is the ID bit, set for MPEG-2 and clear for MPEG-4.
  EXPECT_EQ(file[1] & 0x08, c.config.MpegVersion == FAAC_MPEG2 ? 0x08 : 0) << "ADTS id bit";
  EXPECT_EQ(ProbeStream(path, "profile"), c.profile);
  Decoded d = DecodeWithFfmpeg(dir, path);
  EXPECT_EQ(d.errors, "");
  // The decoder gives back the priming frame and the last frame padded to 1024
  // samples.
  EXPECT_EQ(d.frames, static_cast<long>((kFrames + 1023) / 1024 * 1024 + 1024));
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Records, AacLibrary,
    ::testing::Values(AacCase{"DefaultsMpeg4Ltp", {FAAC_MPEG4, FAAC_LTP, 1, 0, 0, 64000, 18000, FAAC_ADTS}, "LTP"},
                      AacCase{"Mpeg2LowWithTns", {FAAC_MPEG2, FAAC_LOW, 0, 0, 1, 96000, 16000, FAAC_ADTS}, "LC"},
                      AacCase{"Mpeg4Main", {FAAC_MPEG4, FAAC_MAIN, 1, 0, 0, 48000, 0, FAAC_ADTS}, "Main"},
                      AacCase{"Raw", {FAAC_MPEG4, FAAC_LOW, 1, 0, 0, 64000, 18000, FAAC_RAW}, nullptr}),
    [](const ::testing::TestParamInfo<AacCase> &p) { return std::string(p.param.name); });

// Each case changes one field of a record that is otherwise accepted.
TEST(AacLibraryRefuses, RecordsOutOfRangeAndNeverEncodesAtOtherSettings) {
  Faac f;
  const FaacConfiguration good{FAAC_MPEG4, FAAC_LOW, 1, 0, 0, 64000, 18000, FAAC_ADTS};
  struct {
    const char *what;
    void (*change)(FaacConfiguration *);
  } cases[] = {
      {"MPEG version 2", [](FaacConfiguration *c) { c->MpegVersion = 2; }},
      {"SSR object type", [](FaacConfiguration *c) { c->ObjectType = 2; }},
      {"MPEG-2 LTP", [](FaacConfiguration *c) { c->MpegVersion = FAAC_MPEG2, c->ObjectType = FAAC_LTP; }},
      {"mid/side 2", [](FaacConfiguration *c) { c->AllowMidSide = 2; }},
      {"TNS 2", [](FaacConfiguration *c) { c->UseTns = 2; }},
      {"bitrate 8000", [](FaacConfiguration *c) { c->BitRate = 8000; }},
      {"bitrate 300000", [](FaacConfiguration *c) { c->BitRate = 300000; }},
      {"bandwidth 30000", [](FaacConfiguration *c) { c->BandWidth = 30000; }},
      {"output format 2", [](FaacConfiguration *c) { c->OutputFormat = 2; }},
  };
  std::vector<int16_t> pcm = TestAudio(1024);
  for (const auto &c : cases) {
    unsigned long samples = 0, maxBytes = 0;
    // Each case gets a fresh handle, so a rejected record cannot carry over to the next case.
    FaacHandle h = f.open(44100, 2, &samples, &maxBytes);
    FaacConfiguration record = good;
    c.change(&record);
    // set returns 0 when it rejects a record.
    EXPECT_EQ(f.set(h, &record), 0) << c.what;
    std::vector<unsigned char> out(maxBytes);
    // Encoding after a rejected set must fail, rather than run at the previous or default
    // settings.
    EXPECT_LT(f.encode(h, pcm.data(), 2048, out.data(), static_cast<unsigned>(out.size())), 0) << c.what;
    f.close(h);
  }
  unsigned long samples = 0, maxBytes = 0;
  // A 44000 Hz rate and three channels are refused at open, which returns null.
  EXPECT_EQ(f.open(44000, 2, &samples, &maxBytes), nullptr);
  EXPECT_EQ(f.open(44100, 3, &samples, &maxBytes), nullptr);
}

// The writer's table, by position as a program uses it.
struct Wma {
  Library lib{"libwmaudsdk.so"};
  WMAUDIO_CREATE_WRITER create = lib.Get<WMAUDIO_CREATE_WRITER>("WMAudioCreateWriter");
};

// Name and value go as UTF-16, with the length in bytes including the terminating zero. For
// example, "Rock" is 5 code units, so 10 bytes.
HRESULT SetText(WMAudioWriter *w, const char *name, const char *value) {
  std::u16string n = Utf8ToUtf16(name), v = Utf8ToUtf16(value);
  return w->Operations->SetAttribute(w, reinterpret_cast<const uint16_t *>(n.c_str()), WMA_TYPE_STRING, v.c_str(),
                                     static_cast<uint16_t>((v.size() + 1) * 2));
}

// 16-bit stereo PCM at 44100 Hz: 176400 bytes/s is 44100 × 4, and a block is 4 bytes, two channels
// of two bytes each.
WMA_WAVEFORMATEX StereoInput() { return {1, 2, 44100, 176400, 4, 16, 0}; }

TEST(WmaLibrary, WritesAsfWithTheTextsAndTheBitrate) {
  Wma wma;
  ASSERT_NE(wma.create, nullptr);
  TempDir dir;
  // The input stays stereo while the output asks for 2 and then 1 channel.
  for (uint32_t channels : {2u, 1u}) {
    std::string path = dir / ("out" + std::to_string(channels) + ".wma");
    std::u16string wide = Utf8ToUtf16(path);
    WMAudioWriter *w = nullptr;
    ASSERT_EQ(wma.create(reinterpret_cast<const uint16_t *>(wide.c_str()), &w), WMA_S_OK);
    WMA_WAVEFORMATEX input = StereoInput();
    EXPECT_EQ(w->Operations->SetInputFormat(w, &input), WMA_S_OK);
    EXPECT_EQ(w->Operations->SetOutputFormat(w, 64000, 44100, channels, 0), WMA_S_OK);
    SetText(w, "Title", "Ærøskøbing “Song”");
    SetText(w, "Author", "The Artist");
    SetText(w, "WM/AlbumTitle", "The Album");
    SetText(w, "WM/Genre", "Rock");
    std::vector<int16_t> pcm = TestAudio(kFrames);
    // Chunks of 26 sectors, 26 × 1176 int16 values; WriteSample takes bytes, hence n * 2.
    for (size_t at = 0; at < pcm.size(); at += 26 * 1176) {
      auto n = static_cast<uint32_t>(std::min<size_t>(26 * 1176, pcm.size() - at));
      ASSERT_EQ(w->Operations->WriteSample(w, pcm.data() + at, n * 2), WMA_S_OK);
    }
    EXPECT_EQ(w->Operations->Finish(w), WMA_S_OK);
    // 0 means no reference to the writer remains.
    EXPECT_EQ(w->Operations->Release(w), 0u);

    EXPECT_EQ(ProbeStream(path, "codec_name"), "wmav2");
    EXPECT_EQ(ProbeStream(path, "channels"), std::to_string(channels));
    EXPECT_EQ(ProbeStream(path, "bit_rate"), "64000");
    Decoded d = DecodeWithFfmpeg(dir, path);
    EXPECT_EQ(d.errors, "");
    // At most two frames of 2048 samples of silence behind the audio.
    EXPECT_GE(d.frames, static_cast<long>(kFrames));
    EXPECT_LE(d.frames, static_cast<long>(kFrames) + 2 * 2048);
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import mutagen.asf,sys; "
                         "t=mutagen.asf.ASF(sys.argv[1]).tags; "
                         "print(*[k+'='+str(t[k][0]) for k in sorted(t.keys()) "
                         "if not k.startswith('WM/Enc')], "
                         "sep='\\n')\" " +
                         Quoted(path)),
              "Author=The Artist\nTitle=Ærøskøbing “Song”\nWM/AlbumTitle=The "
              "Album\nWM/Genre=Rock\n");
  }
}

// Each refusal is followed by a valid call, which shows a refused call leaves the writer usable.
TEST(WmaLibrary, RefusesFormatsItCannotWriteAndPathsItCannotCreate) {
  Wma wma;
  TempDir dir;
  std::u16string wide = Utf8ToUtf16(dir / "out.wma");
  WMAudioWriter *w = nullptr;
  ASSERT_EQ(wma.create(reinterpret_cast<const uint16_t *>(wide.c_str()), &w), WMA_S_OK);
  WMA_WAVEFORMATEX input = StereoInput();
  // 2 does not match two channels of 16 bits, which need a block of 4.
  input.BlockAlign = 2;
  EXPECT_LT(w->Operations->SetInputFormat(w, &input), 0);
  input = StereoInput();
  EXPECT_EQ(w->Operations->SetInputFormat(w, &input), WMA_S_OK);
  // Each call refuses one field: 8000 bit/s, 48000 Hz, then three channels.
  EXPECT_LT(w->Operations->SetOutputFormat(w, 8000, 44100, 2, 0), 0);
  EXPECT_LT(w->Operations->SetOutputFormat(w, 64000, 48000, 2, 0), 0);
  EXPECT_LT(w->Operations->SetOutputFormat(w, 64000, 44100, 3, 0), 0);
  int16_t pcm[4] = {};
  // Every output format above was refused, so none is set and writing must fail.
  EXPECT_LT(w->Operations->WriteSample(w, pcm, sizeof pcm), 0) << "no output format yet";
  w->Operations->Release(w);
  std::u16string missing = Utf8ToUtf16(dir / "no/such/folder/out.wma");
  // Creating in a folder that does not exist fails and clears w, which still held the released
  // writer.
  EXPECT_LT(wma.create(reinterpret_cast<const uint16_t *>(missing.c_str()), &w), 0);
  EXPECT_EQ(w, nullptr);
}

}  // namespace
