// The encoder rewrites files of the reference encoder byte for byte (header, seek table, MD5,
// frame flags and all) from the PCM they were made from.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/codecs/macdll/macdll_support.h"

namespace {

std::string Corpus(const std::string& name) { return std::string(BW_CORPUS_DIR) + "/ape/" + name; }

// The interleaved samples of a 16-bit WAV file's data chunk.
std::vector<int16_t> WavSamples(const std::string& path) {
  std::vector<uint8_t> file = ReadFile(path);
  for (size_t at = 12; at + 8 <= file.size();) {
    uint32_t size;
    std::memcpy(&size, &file[at + 4], 4);
    if (std::memcmp(&file[at], "data", 4) == 0) {
      std::vector<int16_t> samples(std::min<size_t>(size, file.size() - at - 8) / 2);
      std::memcpy(samples.data(), &file[at + 8], samples.size() * 2);
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

// The reference files were made from variations of one stereo sine.
std::vector<int16_t> Channel(const std::vector<int16_t>& stereo, bool left, bool keepStereo) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < stereo.size(); i += 2) {
    out.push_back(left ? stereo[i] : stereo[i + 1]);
    if (keepStereo) out.push_back(0);
  }
  return out;
}

struct Reference {
  const char* ape;
  int level;
  uint16_t channels;
  std::function<std::vector<int16_t>()> input;
};
void PrintTo(const Reference& r, std::ostream* os) { *os << r.ape; }

std::vector<int16_t> Sine() { return WavSamples(Corpus("sine_16s.wav")); }

const Reference kReferences[] = {
    {"sine_16s_c1000.ape", 1000, 2, Sine},
    {"sine_16s_c2000.ape", 2000, 2, Sine},
    {"sine_16s_c3000.ape", 3000, 2, Sine},
    {"sine_16s_c4000.ape", 4000, 2, Sine},
    {"sine_16s_c5000.ape", 5000, 2, Sine},
    {"short_16s_c2000.ape", 2000, 2, [] { return WavSamples(Corpus("short_16s.wav")); }},
    // A frame of digital silence, one whose right channel is silent, and a mono file.
    {"silence_16s_c2000.ape", 2000, 2, [] { return std::vector<int16_t>(Sine().size(), 0); }},
    {"left_only_16s_c2000.ape", 2000, 2, [] { return Channel(Sine(), true, true); }},
    {"sine_16m_c2000.ape", 2000, 1, [] { return Channel(Sine(), true, false); }},
};

class ReferenceFile : public ::testing::TestWithParam<Reference> {};

TEST_P(ReferenceFile, IsReproducedByteForByte) {
  const Reference& r = GetParam();
  MacLibrary lib;
  ASSERT_TRUE(lib.Complete()) << dlerror();
  std::vector<int16_t> input = r.input();
  ASSERT_FALSE(input.empty());
  TempDir dir;
  Encoding e;
  e.level = r.level;
  e.channels = r.channels;
  ASSERT_EQ(EncodeFile(lib, dir / "out.ape", PcmBytes(input), e), MAC_ERROR_SUCCESS);
  std::vector<uint8_t> ours = ReadFile(dir / "out.ape"), theirs = ReadFile(Corpus(r.ape));
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(ours.size(), theirs.size());
  auto differ = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
  EXPECT_TRUE(differ.first == ours.end() && differ.second == theirs.end())
      << "first difference at byte " << (differ.first - ours.begin());
}

INSTANTIATE_TEST_SUITE_P(Corpus, ReferenceFile, ::testing::ValuesIn(kReferences), [](const auto& p) {
  std::string name = p.param.ape;
  return name.substr(0, name.find('.'));
});

}  // namespace
