// Read-method detection against drives that answer some read commands and not others.
#include "drive/detect.h"

#include <gtest/gtest.h>

#include "disc/auto_detect.h"
#include "tests/drive/test_discs.h"
#include "vdrive/drive_model.h"

namespace {

// The density code and block length the drive model was left in.
std::pair<int, int> BlockSetting(const VirtualDrive* model) { return {model->Density, int(model->BlockLength)}; }

// One drive behaviour: the profile lines make chosen read commands fail or answer zeros, and
// method is what DetectReadMethod must return, with -1 meaning none.
struct Quirk {
  const char* name;
  const char* profile;
  int method;
  std::pair<int, int> blockSetting;  // density, block length afterwards
};

class DetectReadMethodTest : public ::testing::TestWithParam<uint32_t> {};

// Zeros count as a failure: with only read.MMC answering zeros, detection settles on method 1 and
// leaves density 0 with 2048-byte blocks. With three reads failing and a density given for Read10,
// method 3 is found and the drive is left at that density, 0x82, with 2352-byte blocks. When
// nothing works the result is -1 and the drive is left at 0x81 with 2352-byte blocks.
TEST_P(DetectReadMethodTest, QuirkyDrives) {
  ASSERT_TRUE(LoadTestAspiLayer());
  const Quirk quirks[] = {
      {"zeros", "read.MMC = zeros\n", 1, {0, 2048}},
      {"switch", "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\ndensity.Read10 = 0x82\n", 3, {0x82, 2352}},
      {"nothing",
       "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\nread.Read10 = fail\nread.C3 = zeros\n"
       "read.GoldStar = fail\nread.MMC4 = fail\n",
       -1,
       {0x81, 2352}},
  };
  for (const Quirk& quirk : quirks) {
    TestDisc disc;
    disc.Tracks = {{false, 300}, {false, 300}};
    disc.Profile = quirk.profile;
    const std::string cue = WriteTestDisc(TestDiscFolder(), quirk.name, disc);
    VirtualDrive* model = nullptr;
    const DriveAddress drive = InsertTestDisc(cue, GetParam(), &model);
    ASSERT_EQ(drive.Interface, GetParam()) << quirk.name;
    // LBA 450 lies inside the second 300-sector track.
    EXPECT_EQ(DetectReadMethod(drive, 450), quirk.method) << quirk.name;
    EXPECT_EQ(BlockSetting(model), quirk.blockSetting) << quirk.name;
  }
}

INSTANTIATE_TEST_SUITE_P(AspiAndPassThrough, DetectReadMethodTest,
                         ::testing::Values(kInterfaceAspi, kInterfacePassThrough));

// Through ioctl every method becomes the same raw read, so method 0 works on this disc. Through
// ASPI, where each method sends its own command, the read.MMC quirk makes the result 1.
TEST(DetectReadMethodIoctl, EveryReadIsTheSameSoTheFirstMethodWorks) {
  ASSERT_TRUE(LoadTestAspiLayer());
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  disc.Profile = "read.MMC = zeros\n";
  const std::string cue = WriteTestDisc(TestDiscFolder(), "ioctl", disc);
  EXPECT_EQ(DetectReadMethod(InsertTestDisc(cue, kInterfaceIoctl), 100), 0);
  EXPECT_EQ(DetectReadMethod(InsertTestDisc(cue, kInterfaceAspi), 100), 1);
}

TEST(AutoDetect, TestsTheMiddleOfTheLastAudioTrack) {
  // Ten audio tracks of 1,000 sectors in the first session, a data track in the second: after the
  // session-gap correction track 10 ends where its audio ends.
  Toc toc;
  toc.Bytes[2] = 1;
  toc.Bytes[3] = 11;
  for (int i = 0; i <= 11; ++i) {
    toc.Descriptor(i)[1] = i == 10 ? 0x14 : 0x10;
    toc.Descriptor(i)[2] = static_cast<uint8_t>(i + 1);
    // Tracks 1 to 10 start every 1000 sectors, the data track starts one session gap after 10000,
    // and the lead-out comes 5000 later.
    toc.SetAddress(i, i < 10 ? i * 1000 : i == 10 ? 10000 + kSessionGapSectors : 10000 + kSessionGapSectors + 5000);
  }
  ApplySessionGapCorrection(toc, 11);
  uint32_t lba = 0;
  ASSERT_TRUE(DetectionLba(toc, &lba));
  // Once corrected, track 10 spans 9000 to 10000, and its middle is 9000 + 1000 / 2 = 9500.
  EXPECT_EQ(lba, 9500u);
  // A TOC whose only track is data has no audio track to test.
  toc.Bytes[3] = 1;
  toc.Descriptor(0)[1] = 0x14;
  EXPECT_FALSE(DetectionLba(toc, &lba));
}

// Each failure returns -1 and shows its own message, in order: a data-only disc, an empty tray
// through ErrorText(4), and a drive on which no method reads.
TEST(AutoDetect, TellsWhyNothingWasFound) {
  ASSERT_TRUE(LoadTestAspiLayer());
  RecordingHost host;
  SetHost(&host);
  TestDisc dataOnly;
  dataOnly.Tracks = {{true, 300}};
  EXPECT_EQ(AutoDetectReadMethod(InsertTestDisc(WriteTestDisc(TestDiscFolder(), "data", dataOnly), kInterfaceAspi)),
            -1);
  TestDisc empty;
  empty.Tracks = {{false, 300}};
  empty.Profile = "tray = empty\n";
  EXPECT_EQ(AutoDetectReadMethod(InsertTestDisc(WriteTestDisc(TestDiscFolder(), "empty", empty), kInterfaceAspi)), -1);
  TestDisc deaf;
  deaf.Tracks = {{false, 300}};
  deaf.Profile =
      "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\nread.Read10 = fail\nread.C3 = fail\n"
      "read.GoldStar = fail\nread.MMC4 = fail\n";
  EXPECT_EQ(AutoDetectReadMethod(InsertTestDisc(WriteTestDisc(TestDiscFolder(), "deaf", deaf), kInterfaceAspi)), -1);
  EXPECT_EQ(host.Messages, (std::vector<std::string>{
                               "Error: You must insert a CD that has audio tracks on it!",
                               "Error: " + ErrorText(4),
                               "Error: Could not detect any usable audio extraction method!",
                           }));
  SetHost(nullptr);
}

}  // namespace
