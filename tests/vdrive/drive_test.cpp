// The drive model under its profile: read methods and density codes, faults from the seed, the
// tray, identity and capabilities, playback, and the speed limit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "tests/vdrive/fixtures.h"

namespace {

constexpr int kSectors = 400;
const char* const kSheet =
    "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
    "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n";

struct Image : StampedImage {
  explicit Image(const std::string& profile) : StampedImage(kSheet, kSectors, profile) {}
};

std::vector<uint8_t> Clean(int32_t lba, int count) {
  std::vector<uint8_t> bytes;
  for (int32_t s = lba; s < lba + count; ++s)
    for (int i = 0; i < 2352; ++i) bytes.push_back(s >= 0 && s < kSectors ? StampByte(0, s, i) : 0);
  return bytes;
}

// The clean bytes of a read shifted by frames stereo frames (4 bytes each).
std::vector<uint8_t> Shifted(int32_t lba, int count, int frames) {
  const int margin = (std::abs(frames) + 587) / 588;
  std::vector<uint8_t> wide = Clean(lba - margin, count + 2 * margin);
  auto from = wide.begin() + margin * 2352 + frames * 4;
  return {from, from + count * 2352};
}

// Every row of the read-method table as the program sends it, for LBA 200, one sector.
std::vector<uint8_t> MethodCdb(int method) {
  static const std::vector<std::vector<uint8_t>> rows = {
      {0xBE, 0x00, 0, 0, 0, 200, 0, 0, 1, 0xF8, 0, 0}, {0xBE, 0x04, 0, 0, 0, 200, 0, 0, 1, 0xF8, 0, 0},
      {0xBE, 0x00, 0, 0, 0, 200, 0, 0, 1, 0x10, 0, 0}, {0x28, 0x00, 0, 0, 0, 200, 0, 0, 1, 0},
      {0xD4, 0x00, 0, 0, 0, 200, 0, 0, 0, 1, 0, 0},    {0xD5, 0x00, 0, 0, 0, 200, 0, 0, 1, 0},
      {0xA8, 0x00, 0, 0, 0, 200, 0, 0, 0, 1, 0, 0},    {0xD4, 0x00, 0, 0, 0, 200, 0, 0, 1, 0},
      {0xD8, 0x00, 0, 0, 0, 200, 0, 0, 0, 1, 0, 0},    {0xBE, 0x00, 0, 0, 0, 200, 0, 0, 1, 0xF0, 0, 0},
      {0xBE, 0x04, 0, 0, 0, 200, 0, 0, 1, 0x10, 0, 0}};
  return rows[size_t(method)];
}

// A drive of the kind the method detection must cope with: MMC returns zeros, MMC2 fails, and
// READ(10) returns audio only at 2,352 bytes with density 0x82.
TEST(ReadMethods, ProfileDecidesAnswerAndDensity) {
  Image image(
      "read.MMC = zeros\nread.MMC2 = fail\nread.MMC3 = fail\nread.MMC4 = fail\nread.GoldStar = fail\n"
      "read.C3 = fail\nread.Read10 = audio\ndensity.Read10 = 0x82\nread.NEC = zeros\ndensity.NEC = 0x82\n");
  ASSERT_NE(image.Drive, nullptr);
  CommandResult zeros = Send(image.Drive, MethodCdb(0), 2352);
  EXPECT_EQ(zeros.SenseText(), "good");
  EXPECT_EQ(zeros.Data, std::vector<uint8_t>(2352, 0));
  EXPECT_EQ(Send(image.Drive, MethodCdb(1), 2352).SenseText(), "5/64/00");
  EXPECT_EQ(Send(image.Drive, MethodCdb(8), 2352).SenseText(), "5/20/00");  // vendor read not spoken

  // READ(10) at the initial 2,048 bytes cannot read audio; a wrong density neither.
  EXPECT_EQ(Send(image.Drive, MethodCdb(3), 2352).SenseText(), "5/64/00");
  ASSERT_EQ(SetBlockLength(image.Drive, 2352, 0x00).SenseText(), "good");
  EXPECT_EQ(Send(image.Drive, MethodCdb(3), 2352).SenseText(), "5/64/00");
  ASSERT_EQ(SetBlockLength(image.Drive, 2352, 0x82).SenseText(), "good");
  CommandResult audio = Send(image.Drive, MethodCdb(3), 2352);
  ASSERT_EQ(audio.SenseText(), "good");
  EXPECT_EQ(audio.Data, Clean(200, 1));
  CommandResult nec = Send(image.Drive, MethodCdb(7), 2352);  // 10-byte 0xD4, count in bytes 7-8
  EXPECT_EQ(nec.SenseText(), "good");
  EXPECT_EQ(nec.Data, std::vector<uint8_t>(2352, 0));
  EXPECT_EQ(SetBlockLength(image.Drive, 2340, 0x00).SenseText(), "5/26/00");
}

TEST(ReadMethods, DefaultDriveReadsAudioWithEveryReadCdRow) {
  Image image("");
  ASSERT_NE(image.Drive, nullptr);
  for (int method : {0, 1, 2, 9, 10}) {
    CommandResult r = Send(image.Drive, MethodCdb(method), 2352);
    ASSERT_EQ(r.SenseText(), "good") << method;
    EXPECT_EQ(r.Data, Clean(200, 1)) << method;
  }
  for (int method : {4, 5, 7, 8}) EXPECT_EQ(Send(image.Drive, MethodCdb(method), 2352).SenseText(), "5/20/00");
}

TEST(Faults, OffsetAndJitterShiftWholeReads) {
  Image offset("offset = 30\n");
  CommandResult r = ReadCd(offset.Drive, 100, 3);
  ASSERT_EQ(r.SenseText(), "good");
  EXPECT_EQ(r.Data, Shifted(100, 3, 30));
  EXPECT_EQ(ReadCd(offset.Drive, 0, 1).Data, Shifted(0, 1, 30));  // the same on every read
  // Offsets of real drives reach beyond one sector; silence lies beyond the disc's edges.
  for (int frames : {-1164, 667, -5880}) {
    Image wide("offset = " + std::to_string(frames) + "\n");
    for (int32_t lba : {0, 100, kSectors - 3})
      EXPECT_EQ(ReadCd(wide.Drive, lba, 3).Data, Shifted(lba, 3, frames)) << frames;
  }

  // Jitter on every read: each read is shifted by 1..12 frames either way, and a second drive
  // with the same seed and commands sees exactly the same shifts.
  const char* profile = "seed = 77\njitter = 1.0 12\n";
  Image first(profile), second(profile);
  for (int32_t lba : {50, 120, 300}) {
    CommandResult a = ReadCd(first.Drive, lba, 2);
    ASSERT_EQ(a.SenseText(), "good");
    EXPECT_EQ(a.Data, ReadCd(second.Drive, lba, 2).Data);
    int found = 0;
    for (int k = -12; k <= 12; ++k)
      if (k && a.Data == Shifted(lba, 2, k)) found = k;
    EXPECT_NE(found, 0) << "read at " << lba << " is not a shifted copy";
  }
}

TEST(Faults, SkipsDropOrRepeatOneFrame) {
  Image image("seed = 5\nskips = 1.0\n");
  for (int32_t lba : {10, 200}) {
    CommandResult r = ReadCd(image.Drive, lba, 4);
    ASSERT_EQ(r.SenseText(), "good");
    std::vector<uint8_t> clean = Clean(lba, 5);
    // Find the first differing frame; the rest must be the clean stream one frame later (dropped)
    // or one frame earlier (repeated).
    size_t at = 0;
    while (at < r.Data.size() && r.Data[at] == clean[at]) at += 4;
    at -= at % 4;
    ASSERT_LT(at, r.Data.size()) << "nothing dropped or repeated";
    bool dropped = std::equal(r.Data.begin() + long(at), r.Data.end(), clean.begin() + long(at) + 4);
    bool repeated = std::equal(r.Data.begin() + long(at), r.Data.end(), clean.begin() + long(at) - 4);
    EXPECT_TRUE(dropped || repeated);
  }
}

TEST(Faults, ScratchesDamageSomeReads) {
  Image image("seed = 9\nscratch = 100 101 1.0\nscratch = 300 300 stable\nscratch = 200 200 0.5\n");
  CommandResult a = ReadCd(image.Drive, 99, 3), b = ReadCd(image.Drive, 99, 3);
  std::vector<uint8_t> clean = Clean(99, 3);
  EXPECT_TRUE(std::equal(clean.begin(), clean.begin() + 2352, a.Data.begin()));  // outside the range
  EXPECT_FALSE(std::equal(clean.begin() + 2352, clean.end(), a.Data.begin() + 2352));
  EXPECT_NE(a.Data, b.Data);  // a fresh scratch on every read

  CommandResult s1 = ReadCd(image.Drive, 300, 1), s2 = ReadCd(image.Drive, 300, 1);
  EXPECT_NE(s1.Data, Clean(300, 1));
  EXPECT_EQ(s1.Data, s2.Data);  // the same damage every time: undetectable by comparing reads

  int damaged = 0;
  for (int i = 0; i < 40; ++i) damaged += ReadCd(image.Drive, 200, 1).Data != Clean(200, 1);
  EXPECT_GT(damaged, 5);
  EXPECT_LT(damaged, 35);
}

TEST(Faults, HardErrorsFailWithTheBadSector) {
  Image image("error = 150 152\nerror = 250 250 2\n");
  CommandResult r = ReadCd(image.Drive, 148, 5);
  EXPECT_EQ(r.SenseText(), "3/11/00");
  EXPECT_EQ(r.Sense[0], 0xF0);  // information field valid
  EXPECT_EQ(Be32At(std::vector<uint8_t>(r.Sense, r.Sense + 18), 3), 150);
  EXPECT_EQ(r.Transferred, 2u * 2352);  // the good sectors before it arrive
  EXPECT_EQ(ReadCd(image.Drive, 151, 1).SenseText(), "3/11/00");

  EXPECT_EQ(ReadCd(image.Drive, 250, 1).SenseText(), "3/11/00");
  EXPECT_EQ(ReadCd(image.Drive, 249, 2).SenseText(), "3/11/00");
  CommandResult recovered = ReadCd(image.Drive, 250, 1);
  EXPECT_EQ(recovered.SenseText(), "good");
  EXPECT_EQ(recovered.Data, Clean(250, 1));
}

TEST(Drive, EmptyTrayAndEjectReportNoDisc) {
  Image empty("tray = empty\n");
  EXPECT_EQ(Send(empty.Drive, {0x12, 0, 0, 0, 96, 0}, 96).SenseText(), "good");
  EXPECT_EQ(Send(empty.Drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804).SenseText(), "2/3A/00");
  EXPECT_EQ(ReadCd(empty.Drive, 0, 1).SenseText(), "2/3A/00");

  Image image("");
  EXPECT_EQ(Send(image.Drive, {0x1B, 0, 0, 0, 0x02, 0}).SenseText(), "good");
  EXPECT_EQ(Send(image.Drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804).SenseText(), "2/3A/02");
  EXPECT_EQ(Send(image.Drive, {0x1B, 0, 0, 0, 0x03, 0}).SenseText(), "good");
  EXPECT_EQ(Send(image.Drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804).SenseText(), "good");
}

TEST(Drive, IdentityCapabilitiesAndUnknownCommands) {
  Image image(
      "vendor = PLEXTOR\nproduct = \"CD-R   PX-W4012A\"\nrevision = 1.01\n"
      "capabilities = 2A 18 3F 37 F1 77 29 23 1B 90 01 00 08 00 1B 90 00 00 1B 90 1B 90 00 00 00 00\n");
  CommandResult inquiry = Send(image.Drive, {0x12, 0, 0, 0, 96, 0}, 96);
  ASSERT_EQ(inquiry.SenseText(), "good");
  EXPECT_EQ(inquiry.Data[0], 0x05);
  EXPECT_EQ(std::string(inquiry.Data.begin() + 8, inquiry.Data.begin() + 36), "PLEXTOR CD-R   PX-W4012A1.01");

  CommandResult page = Send(image.Drive, {0x5A, 0, 0x2A, 0, 0, 0, 0, 0, 36, 0, 0, 0}, 36);
  ASSERT_EQ(page.SenseText(), "good");
  EXPECT_EQ(page.Data.size(), 34u);
  EXPECT_EQ(page.Data[8], 0x2A);
  EXPECT_EQ(page.Data[8 + 5], 0x77);
  EXPECT_EQ(((page.Data[8 + 8] << 8) | page.Data[8 + 9]) / 176, 40);

  EXPECT_EQ(Send(image.Drive, {0x5A, 0, 0x01, 0, 0, 0, 0, 0, 36, 0, 0, 0}, 36).SenseText(), "5/24/00");
  EXPECT_EQ(Send(image.Drive, {0xAD, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).SenseText(), "5/20/00");
  EXPECT_EQ(Send(image.Drive, {0x43, 0, 0x04, 0, 0, 0, 0, 0, 12, 0}, 12).SenseText(), "5/24/00");
}

TEST(Drive, PlaybackPositionPauseAndStop) {
  Image image("");
  auto position = [&](uint8_t* status) {
    CommandResult q = Send(image.Drive, {0x42, 0, 0x40, 0x01, 0, 0, 0, 0, 16, 0, 0, 0}, 16);
    EXPECT_EQ(q.SenseText(), "good");
    *status = q.Data[1];
    return std::pair<int, int32_t>(q.Data[6], Be32At(q.Data, 8));
  };
  uint8_t status = 0;
  EXPECT_EQ(Send(image.Drive, {0x4B, 0, 0, 0, 0, 0, 0, 0, 0, 0}).SenseText(), "5/2C/00");  // nothing to pause
  ASSERT_EQ(Send(image.Drive, {0x45, 0, 0, 0, 0, 150, 0, 0xFF, 0xFF, 0, 0, 0}).SenseText(), "good");
  auto [track, lba] = position(&status);
  EXPECT_EQ(status, 0x11);
  EXPECT_EQ(track, 2);
  EXPECT_GE(lba, 150);
  ASSERT_EQ(Send(image.Drive, {0x4B, 0, 0, 0, 0, 0, 0, 0, 0, 0}).SenseText(), "good");
  auto paused = position(&status);
  EXPECT_EQ(status, 0x12);
  EXPECT_EQ(position(&status), paused);  // a paused position stands still
  ASSERT_EQ(Send(image.Drive, {0x4B, 0, 0, 0, 0, 0, 0, 0, 1, 0}).SenseText(), "good");
  position(&status);
  EXPECT_EQ(status, 0x11);
  ASSERT_EQ(Send(image.Drive, {0x4E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).SenseText(), "good");
  position(&status);
  EXPECT_EQ(status, 0x15);
  EXPECT_EQ(Send(image.Drive, {0x45, 0, 0, 0, 0x01, 0x90, 0, 0, 1, 0, 0, 0}).SenseText(), "5/21/00");  // LBA 400
}

// Pacing is a lower bound only: 30 sectors at 1x take at least 0.4 s, however fast the host.
TEST(Drive, SpeedLimitPacesAudioDelivery) {
  Image image("speed = 8\n");
  ASSERT_EQ(Send(image.Drive, {0xBB, 0, 0, 176, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}).SenseText(), "good");  // 1x
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(ReadCd(image.Drive, 10 * i, 10).SenseText(), "good");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(390));
}

}  // namespace
