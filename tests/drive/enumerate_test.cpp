// Enumeration order and the comparison of drive entries.
#include "drive/enumerate.h"

#include <gtest/gtest.h>

#include "tests/drive/test_discs.h"
#include "vdrive/vdrive.h"

namespace {

TEST(EnumerateDrives, ADriveAppearsOncePerAccessMethodInOrder) {
  ASSERT_TRUE(LoadTestAspiLayer());
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  const std::string cue = WriteTestDisc(TestDiscFolder(), "listed", disc);
  const DriveAddress aspi = InsertTestDisc(cue, kInterfaceAspi);
  const DriveAddress passThrough = InsertTestDisc(cue, kInterfacePassThrough);
  // The list holds 8 entries: with many images in one process this drive's would not fit.
  if (VDriveCount() > 2) GTEST_SKIP() << "needs a process of its own, as ctest runs it";
  DriveAddress drives[kMaxDrives];
  const int count = EnumerateDrives(drives);
  std::vector<int> found;
  // The ASPI entry is matched by SameDrive; the other two carry only the letter, so any non-ASPI
  // entry with the pass-through letter counts.
  for (int i = 0; i < count; ++i) {
    if (SameDrive(drives[i], aspi)) found.push_back(i);
    if (drives[i].Interface != kInterfaceAspi && drives[i].DriveLetter == passThrough.DriveLetter) found.push_back(i);
  }
  // Exactly three entries for the one drive: ASPI first, then pass-through, then ioctl.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(drives[found[0]].Interface, kInterfaceAspi);
  EXPECT_EQ(drives[found[1]].Interface, kInterfacePassThrough);
  EXPECT_EQ(drives[found[1]].HA, aspi.HA);  // the letter's SCSI address is the ASPI address
  EXPECT_EQ(drives[found[1]].TGT, aspi.TGT);
  EXPECT_EQ(drives[found[2]].Interface, kInterfaceIoctl);
}

// With interface 1, HA, TGT and LUN decide and the letter is ignored; with 2, the letter decides
// and HA and TGT are ignored; entries of 2 and 3 with the same letter differ, as do two entries of
// 3 with letters D and E; and two identical entries of interface 0 are not the same drive.
TEST(SameDrive, ComparesTheAddressOfTheAccessMethod) {
  auto entry = [](uint32_t interfaceCode, uint8_t ha, uint8_t tgt, uint8_t lun, char letter) {
    DriveAddress d;
    d.Interface = interfaceCode;
    d.HA = ha;
    d.TGT = tgt;
    d.LUN = lun;
    d.DriveLetter = letter;
    return d;
  };
  struct Case {
    DriveAddress a, b;
    bool same;
  };
  const Case cases[] = {
      {entry(1, 1, 2, 0, 0), entry(1, 1, 2, 0, 'D'), true},    {entry(1, 1, 2, 0, 0), entry(1, 1, 2, 1, 0), false},
      {entry(2, 0, 0, 0, 'D'), entry(2, 3, 4, 0, 'D'), true},  {entry(2, 0, 0, 0, 'D'), entry(3, 0, 0, 0, 'D'), false},
      {entry(3, 0, 0, 0, 'D'), entry(3, 0, 0, 0, 'E'), false}, {entry(0, 0, 0, 0, 0), entry(0, 0, 0, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameDrive(c.a, c.b), c.same) << c.a.Interface << " " << c.b.Interface;
}

}  // namespace
