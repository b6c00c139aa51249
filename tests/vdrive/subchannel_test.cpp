// The sub-channel and C2 error pointers the virtual drive returns: Q frames checked against frames
// worked out by hand (their CRCs computed independently), raw P-W, C2 pointers of flagged and
// unflagged scratches, the Q faults, READ SUB-CHANNEL after a seek, and real disc layouts.
#include <gtest/gtest.h>

#include "tests/drive/test_discs.h"
#include "tests/vdrive/fixtures.h"

namespace {

constexpr int kSectors = 400;
// A 32-frame hidden track before track 1 (pre-emphasis, an ISRC, an INDEX 02), then a track with
// a pregap, on a disc with a catalogue number.
const char* const kSheet =
    "CATALOG 0602517642256\nFILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    FLAGS PRE\n    ISRC usum70839873\n"
    "    INDEX 00 00:00:00\n    INDEX 01 00:00:32\n    INDEX 02 00:01:00\n"
    "  TRACK 02 AUDIO\n    FLAGS DCP\n    INDEX 00 00:02:00\n    INDEX 01 00:03:00\n";

struct Image : StampedImage {
  explicit Image(const std::string& profile) : StampedImage(kSheet, kSectors, profile) {}
};

std::vector<uint8_t> Lba(int32_t lba) {
  uint32_t u = uint32_t(lba);
  return {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
}

// READ CD of count sectors with byte 9 (main data and error field) and byte 10 (sub-channel).
CommandResult ReadCdWith(VirtualDrive* drive, int32_t lba, int count, uint8_t fields, uint8_t sub, uint32_t perSector) {
  std::vector<uint8_t> a = Lba(lba);
  return Send(drive, {0xBE, 0, a[0], a[1], a[2], a[3], 0, uint8_t(count >> 8), uint8_t(count), fields, sub, 0},
              uint32_t(count) * perSector);
}

std::vector<uint8_t> FormattedQ(VirtualDrive* drive, int32_t lba) {
  CommandResult r = ReadCdWith(drive, lba, 1, 0x00, 0x02, 16);
  EXPECT_EQ(r.SenseText(), "good") << lba;
  r.Data.resize(12);
  return r.Data;
}

bool CrcGood(const std::vector<uint8_t>& q) {
  uint16_t crc = 0;
  for (int i = 0; i < 10; ++i) {
    crc ^= uint16_t(q[size_t(i)] << 8);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return uint16_t(~crc) == (q[10] << 8 | q[11]);
}

TEST(SubChannel, FormattedQFramesAsWorkedOutByHand) {
  Image image("overread = yes\n");
  ASSERT_NE(image.Drive, nullptr);
  const struct {
    int32_t Lba;
    std::vector<uint8_t> Q;
    const char* What;
  } frames[] = {
      {10,
       {0x11, 0x01, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x02, 0x10, 0xD7, 0x6B},
       "hidden track: track 1 index 0, PRE, counting down 22 frames to INDEX 01"},
      {100, {0x11, 0x01, 0x02, 0x00, 0x00, 0x68, 0x00, 0x00, 0x03, 0x25, 0x5A, 0xCC}, "track 1 index 2"},
      {110, {0x13, 0x96, 0x39, 0x5D, 0x1C, 0x08, 0x39, 0x87, 0x30, 0x35, 0x62, 0x57}, "ISRC USUM70839873, ADR 3"},
      {160, {0x22, 0x06, 0x02, 0x51, 0x76, 0x42, 0x25, 0x60, 0x00, 0x10, 0x00, 0x67}, "catalogue number, ADR 2"},
      {200, {0x21, 0x02, 0x00, 0x00, 0x00, 0x25, 0x00, 0x00, 0x04, 0x50, 0xD2, 0x02}, "track 2 pregap, DCP"},
      {400, {0x21, 0xAA, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x25, 0xF4, 0xE2}, "lead-out"},
  };
  for (const auto& frame : frames) EXPECT_EQ(FormattedQ(image.Drive, frame.Lba), frame.Q) << frame.What;

  // Formatted Q is 16 bytes, the last four zero; with the main data it follows the 2,352 bytes.
  CommandResult both = ReadCdWith(image.Drive, 99, 2, 0xF8, 0x02, 2352 + 16);
  ASSERT_EQ(both.SenseText(), "good");
  ASSERT_EQ(both.Data.size(), 2u * (2352 + 16));
  std::vector<uint8_t> audio = ReadCd(image.Drive, 100, 1).Data;
  EXPECT_TRUE(std::equal(audio.begin(), audio.end(), both.Data.begin() + 2368));
  EXPECT_EQ(std::vector<uint8_t>(both.Data.begin() + 2368 + 2352, both.Data.end()),
            (std::vector<uint8_t>{0x11, 0x01, 0x02, 0x00, 0x00, 0x68, 0x00, 0x00, 0x03, 0x25, 0x5A, 0xCC, 0, 0, 0, 0}));

  // Every frame of the disc carries a good CRC and the absolute time of its sector or, for the
  // catalogue and ISRC frames, its frame number.
  CommandResult all = ReadCdWith(image.Drive, 0, kSectors, 0x00, 0x02, 16);
  ASSERT_EQ(all.Data.size(), size_t(kSectors) * 16);
  for (int s = 0; s < kSectors; ++s) {
    std::vector<uint8_t> q(all.Data.begin() + s * 16, all.Data.begin() + s * 16 + 12);
    EXPECT_TRUE(CrcGood(q)) << s;
    int frame = (s + 150) % 75;
    EXPECT_EQ(q[9], uint8_t((frame / 10) << 4 | frame % 10)) << s;
  }
}

TEST(SubChannel, RawPwSpreadsPAndQ) {
  Image image("");
  ASSERT_NE(image.Drive, nullptr);
  for (int32_t lba : {20, 100}) {  // pregap (P set) and music (P clear)
    CommandResult raw = ReadCdWith(image.Drive, lba, 1, 0x00, 0x01, 96);
    ASSERT_EQ(raw.SenseText(), "good");
    ASSERT_EQ(raw.Data.size(), 96u);
    std::vector<uint8_t> q(12, 0);
    for (int i = 0; i < 96; ++i) {
      if (raw.Data[size_t(i)] & 0x40) q[size_t(i / 8)] |= uint8_t(0x80 >> (i % 8));
      EXPECT_EQ(raw.Data[size_t(i)] & 0x80, lba < 32 ? 0x80 : 0) << lba << " P at " << i;
      EXPECT_EQ(raw.Data[size_t(i)] & 0x3F, 0) << "R-W";
    }
    EXPECT_EQ(q, FormattedQ(image.Drive, lba));
  }
}

// The C2 field: one bit per byte, most significant first; the 296-byte form starts with the OR of
// all pointer bytes and a pad byte.
TEST(SubChannel, C2PointsAtTheBytesAFlaggedScratchDamaged) {
  Image image("scratch = 120 121 stable\nscratch = 130 130 stable unflagged\n");
  ASSERT_NE(image.Drive, nullptr);
  Image clean("");
  for (int32_t lba : {120, 121, 130, 140}) {
    CommandResult r = ReadCdWith(image.Drive, lba, 1, 0xFA, 0x00, 2352 + 294);
    ASSERT_EQ(r.SenseText(), "good");
    ASSERT_EQ(r.Data.size(), 2352u + 294u);
    std::vector<uint8_t> want = ReadCd(clean.Drive, lba, 1).Data;
    int damaged = 0, flags = 0;
    for (int i = 0; i < 2352; ++i) {
      bool differs = r.Data[size_t(i)] != want[size_t(i)];
      bool flagged = r.Data[2352 + size_t(i / 8)] & (0x80 >> (i % 8));
      damaged += differs;
      flags += flagged;
      if (differs && lba != 130) {
        EXPECT_TRUE(flagged) << lba << " byte " << i;
      }
    }
    EXPECT_EQ(damaged > 0, lba != 140) << lba;
    // Where two bursts cross, a byte may come out right after all yet stay flagged.
    EXPECT_LE(flags - damaged, lba == 130 ? 0 : 4) << lba;
    if (lba == 130) {
      EXPECT_EQ(flags, 0);
    }
  }
  CommandResult block = ReadCdWith(image.Drive, 120, 1, 0xFC, 0x00, 2352 + 296);
  ASSERT_EQ(block.Data.size(), 2352u + 296u);
  uint8_t any = 0;
  for (int i = 0; i < 294; ++i) any |= block.Data[2352 + 2 + size_t(i)];
  EXPECT_NE(any, 0);
  EXPECT_EQ(block.Data[2352], any);
  EXPECT_EQ(block.Data[2353], 0);
}

TEST(SubChannel, FaultsOfQAndC2) {
  Image clean("");
  // A drive that flags clean sectors: the data stay exact.
  Image liar("c2.false_flags = 1\n");
  CommandResult lie = ReadCdWith(liar.Drive, 50, 4, 0xFA, 0x00, 2352 + 294);
  ASSERT_EQ(lie.SenseText(), "good");
  std::vector<uint8_t> want = ReadCd(clean.Drive, 50, 4).Data;
  for (int s = 0; s < 4; ++s) {
    const uint8_t* sector = lie.Data.data() + s * (2352 + 294);
    EXPECT_TRUE(std::equal(sector, sector + 2352, want.begin() + s * 2352)) << s;
    EXPECT_NE(std::vector<uint8_t>(sector + 2352, sector + 2352 + 294), std::vector<uint8_t>(294, 0)) << s;
  }

  // A lagging drive gives each sector the Q of the one before.
  Image late("subq.late = yes\n");
  for (int32_t lba : {31, 32, 33, 225}) EXPECT_EQ(FormattedQ(late.Drive, lba), FormattedQ(clean.Drive, lba - 1));

  // Bad CRCs come at the rate asked for, and only there is the frame altered.
  Image noisy("subq.bad_crc = 0.05\nseed = 7\n");
  CommandResult all = ReadCdWith(noisy.Drive, 0, kSectors, 0x00, 0x02, 16);
  CommandResult good = ReadCdWith(clean.Drive, 0, kSectors, 0x00, 0x02, 16);
  ASSERT_EQ(all.Data.size(), good.Data.size());
  int bad = 0;
  for (int s = 0; s < kSectors; ++s) {
    std::vector<uint8_t> q(all.Data.begin() + s * 16, all.Data.begin() + s * 16 + 12);
    std::vector<uint8_t> right(good.Data.begin() + s * 16, good.Data.begin() + s * 16 + 12);
    if (!CrcGood(q))
      ++bad;
    else
      EXPECT_EQ(q, right) << s;
  }
  EXPECT_GE(bad, 8);
  EXPECT_LE(bad, 36);
}

TEST(SubChannel, DrivesWithoutSubChannelOrC2RefuseTheFields) {
  Image plain("subchannel = none\nc2 = no\n");
  ASSERT_NE(plain.Drive, nullptr);
  EXPECT_EQ(ReadCdWith(plain.Drive, 100, 1, 0x00, 0x02, 16).SenseText(), "5/24/00");
  EXPECT_EQ(ReadCdWith(plain.Drive, 100, 1, 0x00, 0x01, 96).SenseText(), "5/24/00");
  EXPECT_EQ(ReadCdWith(plain.Drive, 100, 1, 0xFA, 0x00, 2352 + 294).SenseText(), "5/24/00");
  EXPECT_EQ(ReadCdWith(plain.Drive, 100, 1, 0xF8, 0x00, 2352).SenseText(), "good");
  Image qOnly("subchannel = q\n");
  EXPECT_EQ(ReadCdWith(qOnly.Drive, 100, 1, 0x00, 0x02, 16).SenseText(), "good");
  EXPECT_EQ(ReadCdWith(qOnly.Drive, 100, 1, 0x00, 0x01, 96).SenseText(), "5/24/00");
  EXPECT_EQ(ReadCdWith(qOnly.Drive, 100, 1, 0x00, 0x04, 96).SenseText(), "5/24/00");  // R-W

  // The capabilities page tells: byte 5 bit 4 C2 pointers, bit 2 R-W.
  auto byte5 = [](VirtualDrive* drive) {
    return Send(drive, {0x5A, 0, 0x2A, 0, 0, 0, 0, 0, 64, 0}, 64).Data.at(8 + 5);
  };
  EXPECT_EQ(byte5(plain.Drive) & 0x14, 0x00);
  EXPECT_EQ(byte5(Image("").Drive) & 0x14, 0x14);
}

// READ SUB-CHANNEL, current position, with the head where a seek or a read left it.
TEST(SubChannel, ReadSubChannelReportsTheHead) {
  Image image("");
  ASSERT_NE(image.Drive, nullptr);
  auto position = [&](std::vector<uint8_t> move) {
    EXPECT_EQ(Send(image.Drive, move, move[0] == 0xBE ? 2352 : 0).SenseText(), "good");
    return Send(image.Drive, {0x42, 0, 0x40, 0x01, 0, 0, 0, 0, 16, 0, 0, 0}, 16).Data;
  };
  std::vector<uint8_t> seek = position({0x2B, 0, 0, 0, 0, 20, 0, 0, 0, 0});  // SEEK(10) to LBA 20
  ASSERT_EQ(seek.size(), 16u);
  EXPECT_EQ(seek[5], 0x11);          // ADR 1, PRE
  EXPECT_EQ(seek[6], 1);             // track 1
  EXPECT_EQ(seek[7], 0);             // index 0: the hidden track
  EXPECT_EQ(Be32At(seek, 8), 20);    // absolute
  EXPECT_EQ(Be32At(seek, 12), -12);  // to INDEX 01
  std::vector<uint8_t> read = position({0xBE, 0, 0, 0, 0, 80, 0, 0, 1, 0xF8, 0, 0});
  EXPECT_EQ(read[7], 2);
  EXPECT_EQ(Be32At(read, 8), 80);
  // At a catalogue frame the drive still reports the position frame it read last.
  EXPECT_EQ(Be32At(position({0x2B, 0, 0, 0, 0, 160, 0, 0, 0, 0}), 8), 159);
  EXPECT_EQ(Send(image.Drive, {0x2B, 0, 0, 0, 0x01, 0x90, 0, 0, 0, 0}).SenseText(), "5/21/00");  // LBA 400

  // Format 3: the ISRC of a track, valid only where the sheet gives one.
  CommandResult isrc = Send(image.Drive, {0x42, 0, 0x40, 0x03, 0, 0, 1, 0, 24, 0, 0, 0}, 24);
  ASSERT_EQ(isrc.Data.size(), 24u);
  EXPECT_EQ(isrc.Data[8], 0x80);
  EXPECT_EQ(std::string(isrc.Data.begin() + 9, isrc.Data.begin() + 21), "USUM70839873");
  EXPECT_EQ(Send(image.Drive, {0x42, 0, 0x40, 0x03, 0, 0, 2, 0, 24, 0, 0, 0}, 24).Data.at(8), 0);
  EXPECT_EQ(Send(image.Drive, {0x42, 0, 0x40, 0x03, 0, 0, 3, 0, 24, 0, 0, 0}, 24).SenseText(), "5/24/00");
}

// Real disc layouts from the corpus, played from silence: the Q index at either side of every
// INDEX 00 and 01 and the ISRC of every track are the sheet's.
TEST(SubChannel, CorpusLayoutsKeepTheirIndexesAndIsrcs) {
  for (const char* name : {"cure.cue", "bloc.cue", "breeders.cue", "freedb_test_discid-4.cue"}) {
    SCOPED_TRACE(name);
    CorpusDisc disc = WriteCorpusDisc(name);
    ASSERT_FALSE(disc.Tracks.empty());
    std::string error;
    VirtualDrive* drive = VDriveAt(VDriveInsert(disc.Cue, &error));
    ASSERT_NE(drive, nullptr) << error;
    int previous = 0;
    for (const CorpusTrack& track : disc.Tracks) {
      const int number = track.Number;
      // Track and index of the first position frame from lba on, going by step.
      auto place = [&](int32_t lba, int step) {
        for (int32_t s = lba;; s += step) {
          std::vector<uint8_t> frame = FormattedQ(drive, s);
          if ((frame[0] & 0x0F) == 1) return std::make_pair(int(frame[1]), int(frame[2]));
        }
      };
      auto bcd = [](int n) { return (n / 10) << 4 | n % 10; };
      if (track.Index0 > 0) {
        EXPECT_EQ(place(track.Index0, 1), std::make_pair(bcd(number), 0)) << number;
        EXPECT_EQ(place(track.Index0 - 1, -1).first, bcd(previous)) << number;
      }
      EXPECT_EQ(place(track.Index1, 1), std::make_pair(bcd(number), 1)) << number;
      bool pregap = track.Index0 >= 0 || number == 1;
      if (track.Index1 > 0) {
        EXPECT_EQ(place(track.Index1 - 1, -1), std::make_pair(bcd(pregap ? number : previous), pregap ? 0 : 1))
            << number;
      }
      previous = number;
      CommandResult isrc = Send(drive, {0x42, 0, 0x40, 0x03, 0, 0, uint8_t(number), 0, 24, 0, 0, 0}, 24);
      ASSERT_EQ(isrc.Data.size(), 24u);
      EXPECT_EQ(isrc.Data[8] ? std::string(isrc.Data.begin() + 9, isrc.Data.begin() + 21) : "", track.Isrc);
    }
  }
}

}  // namespace
