// The tray and the media events: opening and closing it by hand or by START STOP UNIT, another
// image put into a running drive, and GET EVENT STATUS NOTIFICATION reporting each change once.
#include <gtest/gtest.h>

#include "tests/vdrive/fixtures.h"

namespace {

const char* const kOneTrack = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
const char* const kTwoTracks =
    "FILE \"b.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n";

// The media event descriptor's event code and media status ("event/status"), or the sense.
std::string MediaEvent(VirtualDrive* drive) {
  CommandResult answer = Send(drive, {0x4A, 0x01, 0, 0, 0x10, 0, 0, 0, 8, 0}, 8);
  if (answer.SenseText() != "good") return answer.SenseText();
  EXPECT_EQ(answer.Transferred, 8u);
  EXPECT_EQ(answer.Data[2], 0x04);  // the media class
  return std::to_string(answer.Data[4]) + "/" + std::to_string(answer.Data[5]);
}

int TrackCount(VirtualDrive* drive) {
  CommandResult toc = Send(drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804);
  return toc.SenseText() == "good" ? toc.Data[3] - toc.Data[2] + 1 : 0;
}

}  // namespace

TEST(Media, EachChangeIsReportedOnceWithTheTrayAndDisc) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 200);
  VirtualDrive* drive = InsertImage(dir, kOneTrack);
  EXPECT_EQ(MediaEvent(drive), "0/2");  // nothing new; disc present, tray closed

  VDriveOpenTray(drive);
  EXPECT_EQ(MediaEvent(drive), "3/1");  // removal; tray open, no disc
  EXPECT_EQ(MediaEvent(drive), "0/1");
  EXPECT_EQ(TrackCount(drive), 0);

  std::string error;
  ASSERT_TRUE(VDriveCloseTray(drive, "", &error)) << error;
  EXPECT_EQ(MediaEvent(drive), "2/2");
  EXPECT_EQ(MediaEvent(drive), "0/2");

  // The host's own eject and load are changes too.
  EXPECT_EQ(Send(drive, {0x1B, 0, 0, 0, 0x02, 0}).SenseText(), "good");
  EXPECT_EQ(MediaEvent(drive), "3/1");
  EXPECT_EQ(Send(drive, {0x1B, 0, 0, 0, 0x03, 0}).SenseText(), "good");
  EXPECT_EQ(MediaEvent(drive), "2/2");
}

TEST(Media, AnotherImageGoesIntoTheRunningDrive) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 200);
  WriteStampedBin(dir.File("b.bin"), 300, 1);
  WriteFile(dir.File("b.cue"), kTwoTracks);
  VirtualDrive* drive = InsertImage(dir, kOneTrack);
  ASSERT_EQ(TrackCount(drive), 1);

  // Swapped between two polls: the event says a new disc although one was there both times.
  std::string error;
  ASSERT_TRUE(VDriveCloseTray(drive, dir.File("b.cue"), &error)) << error;
  EXPECT_EQ(MediaEvent(drive), "2/2");
  EXPECT_EQ(TrackCount(drive), 2);
  CommandResult sector = ReadCd(drive, 0, 1);
  ASSERT_EQ(sector.SenseText(), "good");
  EXPECT_EQ(sector.Data[5], StampByte(1, 0, 5));

  // An image that does not load leaves the drive and its disc as they were.
  WriteFile(dir.File("bad.cue"), "FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  EXPECT_FALSE(VDriveCloseTray(drive, dir.File("bad.cue"), &error));
  EXPECT_NE(error.find("missing.bin"), std::string::npos) << error;
  EXPECT_EQ(MediaEvent(drive), "0/2");
  EXPECT_EQ(TrackCount(drive), 2);
}

TEST(Media, EmptyDrivesAndOlderDrivesAndOtherRequests) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 200);
  WriteStampedBin(dir.File("b.bin"), 300, 1);
  WriteFile(dir.File("b.cue"), kTwoTracks);
  VirtualDrive* empty = InsertImage(dir, kOneTrack, "tray = empty\n");
  EXPECT_EQ(MediaEvent(empty), "0/0");
  std::string error;
  ASSERT_TRUE(VDriveCloseTray(empty, dir.File("b.cue"), &error)) << error;
  EXPECT_EQ(MediaEvent(empty), "2/2");
  EXPECT_EQ(TrackCount(empty), 2);

  // The asynchronous form is not offered; a request without the media class gets no event.
  EXPECT_EQ(Send(empty, {0x4A, 0x00, 0, 0, 0x10, 0, 0, 0, 8, 0}, 8).SenseText(), "5/24/00");
  CommandResult other = Send(empty, {0x4A, 0x01, 0, 0, 0x02, 0, 0, 0, 8, 0}, 8);
  ASSERT_EQ(other.SenseText(), "good");
  EXPECT_EQ(other.Transferred, 4u);
  EXPECT_EQ(other.Data[2], 0x80);

  ScratchDir older;
  WriteStampedBin(older.File("a.bin"), 200);
  VirtualDrive* old = InsertImage(older, kOneTrack, "media_events = no\n");
  EXPECT_EQ(MediaEvent(old), "5/20/00");
}
