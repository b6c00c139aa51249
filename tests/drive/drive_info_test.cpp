// What the CD Drives page shows of a drive.
#include "drive/drive_info.h"

#include <gtest/gtest.h>

#include "tests/drive/test_discs.h"

namespace {

TEST(DriveInfo, FeaturesAndTextsFromTheCapabilitiesPage) {
  ASSERT_TRUE(LoadTestAspiLayer());
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  // Page bytes 2-7 set one bit each in a different place, byte 23 marks DVD-CSS; 7056 kB/s is
  // 40x and the buffer holds 0x0200 KB.
  disc.Profile =
      "vendor = TOLVANE\nproduct = RW-4000\nrevision = 1.2\n"
      "capabilities = 2A 18 01 02 40 80 08 20 1B 90 00 00 02 00 00 00 00 00 00 00 00 00 00 01 00 00\n";
  const DriveAddress drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "caps", disc), kInterfacePassThrough);
  DriveDetails details;
  ASSERT_TRUE(ReadDriveDetails(drive, details));
  std::vector<std::string> supported;
  // The 8-byte mode header is skipped. DriveFeatures gives 37 entries, and seven of them are set
  // here, one for each marked bit.
  const std::vector<DriveFeature> features = DriveFeatures(details.Capabilities + 8);
  ASSERT_EQ(features.size(), 37u);
  for (const DriveFeature& f : features)
    if (f.Supported) supported.push_back(f.Text);
  EXPECT_EQ(supported, (std::vector<std::string>{"Read CD-R", "Write CD-RW", "Multisession", "Read Barcode",
                                                 "Can Eject", "R-W in Lead-in", "DVD-CSS"}));
  // Vendor, model and revision keep their INQUIRY padding, the interface is named after the access
  // method, and the buffer is shown in KB.
  EXPECT_EQ(DriveIdentityText(drive, details),
            "Vendor:\t\tTOLVANE \nModel:\t\tRW-4000         \nRevision:\t1.2 \nInterface:\tSCSI Pass Through\n"
            "Buffer size:\t512 KB");
  const std::string address = DriveAddressText(drive, details);
  // The text is searched rather than matched whole, since its start depends on the drive's
  // address.
  EXPECT_NE(address.find("\nLUN:\t0\nDrive:\t" + std::string(1, drive.DriveLetter) + "\nSpeed:\t40X"),
            std::string::npos)
      << address;
}

// Through ioctl every feature is unset, and both buffer size and speed show 0.
TEST(DriveInfo, AnIoctlEntryShowsNoFeatures) {
  ASSERT_TRUE(LoadTestAspiLayer());
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  const DriveAddress drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "plain", disc), kInterfaceIoctl);
  DriveDetails details;
  ASSERT_TRUE(ReadDriveDetails(drive, details));
  for (const DriveFeature& f : DriveFeatures(details.Capabilities + 8)) EXPECT_FALSE(f.Supported) << f.Text;
  const std::string identity = DriveIdentityText(drive, details);
  EXPECT_NE(identity.find("Interface:\tIOCTL_CDROM\nBuffer size:\t0 KB"), std::string::npos) << identity;
  EXPECT_NE(DriveAddressText(drive, details).find("Speed:\t0X"), std::string::npos);
}

}  // namespace
