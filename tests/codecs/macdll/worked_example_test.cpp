// Four blocks compressed by hand (the worked example of the format note, which was checked with
// ffmpeg): every byte of the file at level 1000, and the frame at level 2000, where the NN filter
// changes the last residual. The note ends its frames with the shortest flush; this encoder
// rounds the final value up to a byte boundary as the reference encoder does, so the frame's last
// bytes and the MD5 below were worked out by hand from the note's coder state for that flush.
#include <gtest/gtest.h>

#include "tests/codecs/macdll/macdll_support.h"

namespace {

const std::vector<int16_t> kFourBlocks = {100, 110, 200, 190, -50, -40, 0, 5};

std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

std::vector<uint8_t> Encode(int level) {
  MacLibrary lib;
  TempDir dir;
  Encoding e;
  e.level = level;
  if (!lib.Complete() || EncodeFile(lib, dir / "four.ape", PcmBytes(kFourBlocks), e) != 0) return {};
  return ReadFile(dir / "four.ape");
}

TEST(WorkedExample, Level1000FileMatchesTheHandComputation) {
  EXPECT_EQ(Encode(MAC_COMPRESSION_FAST), Hex("4d414320 960f0000 34000000 18000000"
                                              "04000000 2c000000 14000000 00000000"
                                              "00000000 49a76f69 c08bba20 2f6499b4"
                                              "6176f0d1 e8030000 00200100 04000000"
                                              "01000000 10000200 44ac0000 7c000000"
                                              "52494646 34000000 57415645 666d7420"
                                              "10000000 01000200 44ac0000 10b10200"
                                              "04001000 64617461 10000000 937b3f1a"
                                              "30db0200 5e5251c5 64881daa 00000000"));
}

TEST(WorkedExample, Level2000FrameEndsWithTheFilteredResidual) {
  std::vector<uint8_t> file = Encode(MAC_COMPRESSION_NORMAL);
  ASSERT_EQ(file.size(), 144u);
  EXPECT_EQ(std::vector<uint8_t>(file.end() - 20, file.end()), Hex("937b3f1a 30db0200 5e5251c5 c34a1daa 00000000"));
}

}  // namespace
