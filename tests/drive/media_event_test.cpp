// PollMedia against the virtual drive through each access method that carries MMC commands: the
// media events of drives that report them, and TEST UNIT READY for drives that do not.
#include "drive/media_event.h"

#include <gtest/gtest.h>

#include "drive/mmc.h"
#include "tests/drive/test_discs.h"
#include "vdrive/vdrive.h"

namespace {

struct Case {
  uint32_t Interface;
  const char* Profile;
};

class PollMediaTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadTestAspiLayer());
    TestDisc disc;
    disc.Tracks = {TestTrack{}};
    disc.Profile = GetParam().Profile;
    const std::string folder = MakeTempFolder();
    drive = InsertTestDisc(WriteTestDisc(folder, "disc", disc), GetParam().Interface, &model);
    ASSERT_NE(drive.Interface, 0u);
    TestDisc other;
    other.Tracks = {TestTrack{}, TestTrack{}};
    otherCue = WriteTestDisc(folder, "other", other);
  }
  DriveAddress drive;
  VirtualDrive* model = nullptr;
  std::string otherCue;
  MediaWatch watch;
};

}  // namespace

TEST_P(PollMediaTest, NoticesEjectInsertAndSwap) {
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::None);
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::None);

  VDriveOpenTray(model);
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::Removed);
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::None);
  std::string error;
  ASSERT_TRUE(VDriveCloseTray(model, otherCue, &error)) << error;
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::Inserted);
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::None);

  // The program's own eject is seen like the button's.
  ASSERT_NE(StartStopUnit(drive, 1, 0), 0);
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::Removed);
  ASSERT_NE(StartStopUnit(drive, 1, 1), 0);
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::Inserted);
}

TEST_P(PollMediaTest, ASwapBetweenTwoLooksIsSeenWhereTheDriveReportsEvents) {
  EXPECT_EQ(PollMedia(drive, watch), MediaChange::None);
  VDriveOpenTray(model);
  std::string error;
  ASSERT_TRUE(VDriveCloseTray(model, otherCue, &error)) << error;
  // Without media events the disc was there at both looks, and nothing tells the two apart.
  const bool events = std::string(GetParam().Profile).empty();
  EXPECT_EQ(PollMedia(drive, watch), events ? MediaChange::Inserted : MediaChange::None);
}

INSTANTIATE_TEST_SUITE_P(AccessMethods, PollMediaTest,
                         ::testing::Values(Case{kInterfaceAspi, ""}, Case{kInterfacePassThrough, ""},
                                           Case{kInterfaceAspi, "media_events = no\n"},
                                           Case{kInterfacePassThrough, "media_events = no\n"}));
