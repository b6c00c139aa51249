// The demo disc written by the build: four tracks of 10 to 30 seconds of music with CD-Text, one
// of them quiet, playable through the virtual drive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/vdrive/fixtures.h"

namespace {

// Checks the demo image the build writes, and the generator that makes such images, both read back
// through the virtual drive. The demo test reads the TOC, pulls each track's audio one second at a
// time, measures it with Measure and checks track lengths, loudness and the CD-Text titles. The
// generator test runs the tool in a scratch folder, reads back track starts and the lead-out, and
// expects nonzero exits for bad options.
struct Level {
  double Peak = 0, Rms = 0;
  int ZeroCrossingSpread = 0;  // how much the spacing of zero crossings varies (a sine's barely does)
};

// Only the left channel is read: each 4-byte stereo frame starts with a little-endian 16-bit left
// sample. Peak and Rms are scaled so full scale is 1.0. Gaps are measured between successive
// upward zero crossings, and with fewer than two crossings the spread comes out negative.
Level Measure(const std::vector<uint8_t>& bytes) {
  Level level;
  double sum = 0;
  size_t n = bytes.size() / 4;
  long last = -1, minGap = 1 << 30, maxGap = 0;
  int16_t previous = 0;
  for (size_t i = 0; i < n; ++i) {
    int16_t left = int16_t(bytes[4 * i] | (bytes[4 * i + 1] << 8));
    level.Peak = std::max(level.Peak, std::fabs(left / 32768.0));
    sum += (left / 32768.0) * (left / 32768.0);
    if (previous < 0 && left >= 0) {
      if (last >= 0) {
        minGap = std::min(minGap, long(i) - last);
        maxGap = std::max(maxGap, long(i) - last);
      }
      last = long(i);
    }
    previous = left;
  }
  level.Rms = std::sqrt(sum / double(n));
  level.ZeroCrossingSpread = int(maxGap - minGap);
  return level;
}

TEST(DemoDisc, FourMusicTracksOneQuiet) {
  std::string error;
  int index = VDriveInsert(std::string(BW_BINARY_DIR) + "/demo/demo.cue", &error);
  ASSERT_GE(index, 0) << error;
  VirtualDrive* drive = VDriveAt(index);
  CommandResult toc = Send(drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804);
  ASSERT_EQ(toc.SenseText(), "good");
  ASSERT_EQ(toc.Data[3], 4);
  std::vector<Level> levels;
  for (int t = 0; t < 4; ++t) {
    // Descriptor t sits at 4 + 8t with its LBA 4 bytes in. A track ends where the next descriptor
    // starts, so for t = 3 the end is the lead-out. At 75 sectors a second, 10 to 30 s is 750 to
    // 2250 sectors.
    int32_t start = Be32At(toc.Data, size_t(4 + 8 * t + 4)), end = Be32At(toc.Data, size_t(4 + 8 * (t + 1) + 4));
    EXPECT_GE(end - start, 10 * 75);
    EXPECT_LE(end - start, 30 * 75);
    std::vector<uint8_t> audio;
    // Reads are one second (75 sectors) each, and the last is cut short: an 800-sector track reads
    // as ten reads of 75 and one of 50.
    for (int32_t lba = start; lba < end; lba += 75) {
      CommandResult r = ReadCd(drive, lba, std::min(75, end - lba));
      ASSERT_EQ(r.SenseText(), "good");
      audio.insert(audio.end(), r.Data.begin(), r.Data.end());
    }
    levels.push_back(Measure(audio));
  }
  for (int t : {0, 1, 3}) {
    EXPECT_GT(levels[size_t(t)].Peak, 0.25) << t;
    EXPECT_GT(levels[size_t(t)].Rms, 0.02) << t;
    EXPECT_GT(levels[size_t(t)].ZeroCrossingSpread, 20) << t;
  }
  EXPECT_LT(levels[2].Peak, levels[0].Peak / 5);  // the quiet track leaves room to normalise
  EXPECT_GT(levels[2].Rms, 0.001);

  CommandResult text = Send(drive, {0x43, 0, 0x05, 0, 0, 0, 0, 0xFF, 0xFF, 0}, 0xFFFF);
  ASSERT_EQ(text.SenseText(), "good");
  std::string titles;
  // Packs are 18 bytes each after the 4-byte header. Type 0x80 marks title packs, whose 12 text
  // bytes lie at offsets 4 to 15, before the two CRC bytes.
  for (size_t at = 4; at + 18 <= text.Data.size(); at += 18)
    if (text.Data[at] == 0x80) titles.append(text.Data.begin() + long(at) + 4, text.Data.begin() + long(at) + 16);
  // The explicit length of 37 keeps the embedded NUL that separates the 22-character first title
  // from the next one.
  EXPECT_NE(titles.find(std::string("Brindleworth Demo Disc\0Morning Chords", 37)), std::string::npos);
}

}  // namespace

namespace {

int RunGenerator(const std::string& arguments) {
  return std::system(
      (std::string(BW_BINARY_DIR) + "/tools/brindleworth-make-disc " + arguments + " 2>/dev/null").c_str());
}

// The generator's options as a benchmark or a test uses them: track count, per-track lengths
// (the last one repeating), no CD-Text; bad options are refused.
TEST(DiscGenerator, OptionsShapeTheImage) {
  ScratchDir dir;
  // Lengths 2,3 with the last one repeating give 2, 3 and 3 seconds, which is 150, 225 and 225
  // sectors. The tracks therefore start at 0, 150 and 375, and the lead-out is at 600.
  ASSERT_EQ(RunGenerator("--out " + dir.Path + " --name g --tracks 3 --seconds 2,3 --quiet 2 --no-text"), 0);
  std::string error;
  int index = VDriveInsert(dir.File("g.cue"), &error);
  ASSERT_GE(index, 0) << error;
  CommandResult toc = Send(VDriveAt(index), {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804);
  ASSERT_EQ(toc.SenseText(), "good");
  ASSERT_EQ(toc.Data[3], 3);
  EXPECT_EQ(Be32At(toc.Data, 16), 150);
  EXPECT_EQ(Be32At(toc.Data, 24), 375);
  EXPECT_EQ(Be32At(toc.Data, 32), 600);  // lead-out
  EXPECT_EQ(Send(VDriveAt(index), {0x43, 0, 0x05, 0, 0, 0, 0, 0, 4, 0}, 4).SenseText(), "5/24/00");

  ASSERT_EQ(RunGenerator("--out " + dir.Path + " --name m --minutes 1 --tracks 4"), 0);
  index = VDriveInsert(dir.File("m.cue"), &error);
  ASSERT_GE(index, 0) << error;
  toc = Send(VDriveAt(index), {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804);
  EXPECT_EQ(Be32At(toc.Data, 4 + 8 * 4 + 4), 60 * 75);

  // Each of these must exit nonzero: 100 tracks, a command without --out, and an unknown option.
  EXPECT_NE(RunGenerator("--out " + dir.Path + " --tracks 100"), 0);
  EXPECT_NE(RunGenerator("--tracks 2"), 0);
  EXPECT_NE(RunGenerator("--out " + dir.Path + " --colour red"), 0);

  // It explains itself, and makes its output folder.
  EXPECT_EQ(RunGenerator("--help >/dev/null"), 0);
  ASSERT_EQ(RunGenerator("--out " + dir.Path + "/new/folder --name n --tracks 1 --seconds 1"), 0);
  EXPECT_GE(VDriveInsert(dir.File("new/folder/n.cue"), &error), 0) << error;
}

}  // namespace
