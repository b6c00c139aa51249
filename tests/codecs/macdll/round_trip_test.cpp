// Files from libmacdll.so decode bit-exactly with ffmpeg's own decoder, CRCs checked, at every
// level; and how the PCM arrives does not change the file.
#include <gtest/gtest.h>

#include <functional>

#include "tests/codecs/macdll/macdll_support.h"
#include "tests/codecs/macdll/test_signals.h"

namespace {

struct Signal {
  const char* name;
  uint16_t channels;
  std::function<std::vector<int16_t>()> make;  // interleaved samples
};
void PrintTo(const Signal& s, std::ostream* os) { *os << s.name; }

// Interleaved stereo of n blocks from a function of (block, channel).
std::vector<int16_t> Stereo(size_t n, const std::function<int16_t(size_t, int)>& sample) {
  std::vector<int16_t> pcm(2 * n);
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < 2; ++c) pcm[2 * i + c] = sample(i, c);
  return pcm;
}

std::vector<int16_t> FullScaleNoise(size_t n) {
  Noise noise;
  return Stereo(n, [&](size_t, int) { return noise.Next(); });
}

std::vector<int16_t> SilenceThenMusic(size_t silent, size_t n) {
  std::vector<int16_t> pcm(2 * silent, 0), music = Music(n - silent, 2);
  pcm.insert(pcm.end(), music.begin(), music.end());
  return pcm;
}

const Signal kSignals[] = {
    {"Silence", 2, [] { return std::vector<int16_t>(2 * 44100, 0); }},
    {"FullScaleNoise", 2, [] { return FullScaleNoise(44100); }},
    // In and out of phase by turns; the side channel swings over 17 bits.
    {"FullScaleSquares", 2,
     [] { return Stereo(44100, [](size_t i, int c) -> int16_t { return (i / (c ? 37 : 50)) % 2 ? 32767 : -32768; }); }},
    {"Music", 2, [] { return Music(44100, 2); }},
    {"OneCdSector", 2, [] { return Music(588, 2); }},
    // Longer than one frame at every level and not a whole number of frames at any.
    {"SilentFrameThenMusic", 2, [] { return SilenceThenMusic(80000, 300007); }},
    {"SameInBothChannels", 2, [] { return Stereo(30000, [m = Music(30000, 1)](size_t i, int) { return m[i]; }); }},
    {"RightChannelSilent", 2,
     [] { return Stereo(30000, [m = Music(30000, 1)](size_t i, int c) -> int16_t { return c ? 0 : m[i]; }); }},
    {"Mono", 1, [] { return Music(30000, 1); }},
};

class RoundTrip : public ::testing::TestWithParam<std::tuple<Signal, int>> {};

TEST_P(RoundTrip, FfmpegDecodesTheInputExactly) {
  const auto& [signal, level] = GetParam();
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  std::string path = dir / "out.ape";
  std::vector<uint8_t> pcm = PcmBytes(signal.make());
  Encoding e;
  e.level = level;
  e.channels = signal.channels;
  ASSERT_EQ(EncodeFile(lib, path, pcm, e), MAC_ERROR_SUCCESS);

  ApeDecode decoded = DecodeApe(dir, path);
  EXPECT_EQ(decoded.errors, "");
  EXPECT_EQ(decoded.pcm.size(), pcm.size());
  EXPECT_TRUE(decoded.pcm == pcm) << "the decoded audio differs from the input";
}

INSTANTIATE_TEST_SUITE_P(SignalsAndLevels, RoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kSignals),
                                            ::testing::Values(1000, 2000, 3000, 4000, 5000)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::to_string(std::get<1>(p.param));
                         });

// The same PCM given in pieces of awkward sizes, or with a size announced wrongly or not at all,
// gives the very same file.
struct Delivery {
  const char* name;
  size_t chunk;
  int maxAudioBytes;  // -2: the exact size
};
void PrintTo(const Delivery& d, std::ostream* os) { *os << d.name; }

class SameFile : public ::testing::TestWithParam<Delivery> {};

TEST_P(SameFile, AsWithOneCallAndTheExactSize) {
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  // Three frames at level 1000, the last one partial.
  std::vector<uint8_t> pcm = PcmBytes(SilenceThenMusic(70000, 2 * 73728 + 999));
  Encoding reference;
  reference.level = MAC_COMPRESSION_FAST;
  ASSERT_EQ(EncodeFile(lib, dir / "reference.ape", pcm, reference), MAC_ERROR_SUCCESS);

  Encoding e = reference;
  e.chunk = GetParam().chunk;
  e.maxAudioBytes = GetParam().maxAudioBytes;
  ASSERT_EQ(EncodeFile(lib, dir / "other.ape", pcm, e), MAC_ERROR_SUCCESS);
  EXPECT_TRUE(ReadFile(dir / "other.ape") == ReadFile(dir / "reference.ape"));
  EXPECT_EQ(DecodeApe(dir, dir / "other.ape").errors, "");
}

INSTANTIATE_TEST_SUITE_P(Deliveries, SameFile,
                         ::testing::Values(Delivery{"OddChunks", 4097, -2}, Delivery{"SingleBytes", 1, -2},
                                           Delivery{"CdSectors", 2352, -2}, Delivery{"SizeUnknown", 0, 0},
                                           Delivery{"SizeTooSmall", 0, 4 * 1000},
                                           Delivery{"SizeTooLarge", 0, 4 * 2000000}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
