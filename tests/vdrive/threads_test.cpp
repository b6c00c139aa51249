// The rip thread and the user-interface thread send commands to the same drive at once: reads
// must stay correct while the other thread plays, pauses, queries and switches the tray state.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/vdrive/fixtures.h"

namespace {

TEST(DriveThreads, ReadsStayCorrectWhileThePlayerIsBusy) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 600);
  VirtualDrive* drive = InsertImage(dir,
                                    "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                    "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n",
                                    "seed = 3\nscratch = 590 599 0.5\n");
  ASSERT_NE(drive, nullptr);
  std::atomic<int> badReads{0}, badQueries{0};
  std::thread rip([&] {
    for (int i = 0; i < 300; ++i) {
      int32_t lba = (i * 37) % 580;
      CommandResult r = ReadCd(drive, lba, 4);
      if (r.Status != kVDriveGood || r.Data.size() != 4 * 2352 ||
          r.Data[9000] != StampByte(0, lba + 3, 9000 - 3 * 2352))
        ++badReads;
    }
  });
  std::thread ui([&] {
    for (int i = 0; i < 300; ++i) {
      bool ok = Send(drive, {0x45, 0, 0, 0, 0, uint8_t(i % 200), 0, 0, 100, 0, 0, 0}).Status == kVDriveGood;
      ok = ok && Send(drive, {0x42, 0, 0x40, 0x01, 0, 0, 0, 0, 16, 0, 0, 0}, 16).Status == kVDriveGood;
      ok = ok && Send(drive, {0x4B, 0, 0, 0, 0, 0, 0, 0, uint8_t(i & 1), 0}).Status == kVDriveGood;
      ok = ok && Send(drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804).Status == kVDriveGood;
      ok = ok && ReadCd(drive, 595, 2).Status == kVDriveGood;  // draws on the shared fault generator
      if (!ok) ++badQueries;
    }
  });
  rip.join();
  ui.join();
  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(badQueries, 0);
}

// Two threads inserting the same image get one drive.
TEST(DriveThreads, OneDrivePerImage) {
  ScratchDir dir;
  WriteStampedBin(dir.File("a.bin"), 10);
  WriteFile(dir.File("disc.cue"), "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  int first = -1, second = -1;
  std::thread a([&] { first = VDriveInsert(dir.File("disc.cue"), nullptr); });
  std::thread b([&] { second = VDriveInsert(dir.Path + "/./disc.cue", nullptr); });
  a.join();
  b.join();
  EXPECT_GE(first, 0);
  EXPECT_EQ(first, second);
}

}  // namespace
