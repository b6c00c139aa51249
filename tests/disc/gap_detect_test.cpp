// Gap detection against real disc layouts in the virtual drive: every track's INDEX 00, the audio
// hidden before track 1 and the ISRCs come out as the sheet has them, through READ CD Q and
// through SEEK and READ SUB-CHANNEL, also on drives that fail 5 % of the Q CRCs or report Q a
// sector late.
#include "disc/gap_detect.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "disc/sub_q.h"
#include "drive/mmc.h"
#include "tests/drive/test_discs.h"

namespace {

struct Drive {
  const char* Name;
  const char* Profile;
  uint32_t Interface;
  GapMethod Method;
  bool Isrcs;  // the access method can ask for them
};

const Drive kDrives[] = {
    {"clean", "", kInterfaceAspi, kGapsByReadCdQ, true},
    {"bad CRCs", "subq.bad_crc = 0.05\n", kInterfacePassThrough, kGapsByReadCdQ, true},
    {"late Q", "subq.late = yes\n", kInterfaceAspi, kGapsByReadCdQ, true},
    {"no READ CD Q", "subchannel = none\n", kInterfaceAspi, kGapsBySubChannel, true},
    {"no READ CD Q, bad CRCs, late", "subchannel = none\nsubq.bad_crc = 0.05\nsubq.late = yes\n", kInterfacePassThrough,
     kGapsBySubChannel, true},
    {"ioctl", "", kInterfaceIoctl, kGapsBySubChannel, false},
};

class GapDetection : public ::testing::TestWithParam<Drive> {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadTestAspiLayer()); }
};

TEST_P(GapDetection, CorpusSheetsComeBackAsWritten) {
  const Drive& kind = GetParam();
  for (const char* name : {"cure.cue", "bloc.cue", "breeders.cue", "freedb_test_discid-4.cue"}) {
    SCOPED_TRACE(name);
    // One image per sheet and profile: the access methods share it, as they share a drive.
    static std::map<std::string, CorpusDisc> written;
    const std::string key = std::string(name) + "\n" + kind.Profile;
    if (!written.count(key)) written[key] = WriteCorpusDisc(name, kind.Profile);
    const CorpusDisc& disc = written[key];
    DriveAddress drive = InsertTestDisc(disc.Cue, kind.Interface);
    ASSERT_EQ(drive.Interface, kind.Interface);
    Toc toc;
    ASSERT_EQ(ReadToc(drive, toc.Bytes, 0, 0), 1);
    DiscGaps gaps;
    ASSERT_TRUE(DetectGaps(drive, toc, &gaps));
    EXPECT_EQ(gaps.Method, kind.Method);
    ASSERT_EQ(gaps.Tracks.size(), disc.Tracks.size());
    EXPECT_EQ(gaps.HiddenSectors, disc.Tracks[0].Index1);
    for (size_t i = 0; i < disc.Tracks.size(); ++i) {
      const CorpusTrack& want = disc.Tracks[i];
      const TrackGap& got = gaps.Tracks[i];
      EXPECT_EQ(got.Number, want.Number);
      EXPECT_TRUE(got.Found) << want.Number;
      EXPECT_EQ(got.Index1, want.Index1) << want.Number;
      EXPECT_EQ(got.Index0, i == 0 ? 0 : want.Index0 >= 0 ? want.Index0 : want.Index1) << want.Number;
      EXPECT_EQ(got.Isrc, kind.Isrcs ? want.Isrc : "") << want.Number;
      EXPECT_FALSE(got.PreEmphasis) << want.Number;
    }
    // A binary search per pregap, not a scan: a few dozen commands a track at most.
    EXPECT_LT(gaps.Commands, int(disc.Tracks.size()) * 80);
  }
}

INSTANTIATE_TEST_SUITE_P(Drives, GapDetection, ::testing::ValuesIn(kDrives), [](const auto& param) {
  std::string name = param.param.Name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// A 32-frame hidden track, pre-emphasis set only in the sub-channel's track (the TOC says the
// same here), an INDEX 02 that must not read as a new track, and a track without a gap.
TEST(GapDetection, HiddenTrackPreEmphasisAndIndex02) {
  ASSERT_TRUE(LoadTestAspiLayer());
  const std::string folder = MakeTempFolder();
  std::ofstream(folder + "/h.cue") << "FILE \"h.bin\" BINARY\n  TRACK 01 AUDIO\n    FLAGS PRE\n"
                                      "    ISRC GBAFL0700213\n    INDEX 00 00:00:00\n    INDEX 01 00:00:32\n"
                                      "    INDEX 02 00:03:00\n  TRACK 02 AUDIO\n    INDEX 00 00:05:70\n"
                                      "    INDEX 01 00:06:00\n  TRACK 03 AUDIO\n    INDEX 01 00:09:00\n";
  std::ofstream(folder + "/h.bin", std::ios::binary).close();
  std::filesystem::resize_file(folder + "/h.bin", 1200u * 2352);
  DriveAddress drive = InsertTestDisc(folder + "/h.cue", kInterfaceAspi);
  Toc toc;
  ASSERT_EQ(ReadToc(drive, toc.Bytes, 0, 0), 1);
  DiscGaps gaps;
  ASSERT_TRUE(DetectGaps(drive, toc, &gaps));
  EXPECT_EQ(gaps.HiddenSectors, 32);
  ASSERT_EQ(gaps.Tracks.size(), 3u);
  EXPECT_TRUE(gaps.Tracks[0].PreEmphasis);
  EXPECT_EQ(gaps.Tracks[0].Isrc, "GBAFL0700213");
  EXPECT_EQ(gaps.Tracks[1].Index0, 5 * 75 + 70);
  EXPECT_EQ(gaps.Tracks[1].Index1, 6 * 75);
  EXPECT_FALSE(gaps.Tracks[1].PreEmphasis);
  EXPECT_EQ(gaps.Tracks[2].Index0, gaps.Tracks[2].Index1);
}

// Frames worked out by hand: a position, an ISRC and a catalogue number; one changed byte fails
// the CRC.
TEST(SubQ, DecodesFramesAndRefusesBadCrcs) {
  const uint8_t position[12] = {0x11, 0x01, 0x02, 0x00, 0x00, 0x68, 0x00, 0x00, 0x03, 0x25, 0x5A, 0xCC};
  const uint8_t isrc[12] = {0x13, 0x96, 0x39, 0x5D, 0x1C, 0x08, 0x39, 0x87, 0x30, 0x35, 0x62, 0x57};
  const uint8_t catalog[12] = {0x22, 0x06, 0x02, 0x51, 0x76, 0x42, 0x25, 0x60, 0x00, 0x10, 0x00, 0x67};
  SubQFrame frame;
  ASSERT_TRUE(DecodeSubQ(position, &frame));
  EXPECT_EQ(frame.Adr, 1);
  EXPECT_EQ(frame.Control, 0x01);
  EXPECT_EQ(frame.Track, 1);
  EXPECT_EQ(frame.Index, 2);
  EXPECT_EQ(frame.Lba, 100);
  ASSERT_TRUE(DecodeSubQ(isrc, &frame));
  EXPECT_EQ(frame.Adr, 3);
  EXPECT_EQ(frame.Text, "USUM70839873");
  ASSERT_TRUE(DecodeSubQ(catalog, &frame));
  EXPECT_EQ(frame.Adr, 2);
  EXPECT_EQ(frame.Text, "0602517642256");
  for (int i = 0; i < 12; ++i) {
    uint8_t bad[12];
    std::copy(std::begin(position), std::end(position), bad);
    bad[i] ^= 0x10;
    EXPECT_FALSE(DecodeSubQ(bad, &frame)) << i;
  }
}

}  // namespace
