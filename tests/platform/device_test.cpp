/*
 * Tests the drive-device layer: how block-device names under a sys folder are picked and ordered,
 * how drive letters are dealt out to real optical drives and then virtual ones, how a virtual
 * drive answers SG_IO and CD-ROM ioctls through a DeviceHandle, and how errno values become the
 * error codes the drive code reads back from LastDeviceError.
 */
#include "platform/device.h"

#include <gtest/gtest.h>
#include <linux/cdrom.h>
#include <scsi/scsi.h>
#include <scsi/sg.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/scsi_hosts.h"
#include "platform/sg_request.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/virtual_discs.h"

namespace {

// Only sr followed by digits alone counts, sorted by its number, so sr10 comes after sr2 while srx
// and sr1a are dropped; a missing folder gives an empty list.
TEST(Device, OpticalDevicesAreOrderedByTheirNumber) {
  TempDir sys;
  for (const char* name : {"sr10", "sda", "sr2", "sr0", "srx", "sr1a", "loop0"})
    std::filesystem::create_directory(sys.File(name));
  EXPECT_EQ(ListOpticalDevices(sys.Path), (std::vector<std::string>{"sr0", "sr2", "sr10"}));
  EXPECT_TRUE(ListOpticalDevices(sys.File("missing")).empty());
}

// Returns the letter of the virtual drive with that index, or 0 when ListDriveDevices has none.
char LetterOf(int virtualIndex) {
  for (const DriveDeviceEntry& entry : ListDriveDevices())
    if (entry.VirtualIndex == virtualIndex) return entry.Letter;
  return 0;
}

TEST(Device, VirtualDrivesFollowTheRealOnesInLetterOrder) {
  const VirtualDiscs& discs = TestVirtualDiscs();
  // Real drives are counted from /sys/block, so the test holds whether or not the machine has any.
  const int real = static_cast<int>(ListOpticalDevices("/sys/block").size());
  std::vector<DriveDeviceEntry> drives = ListDriveDevices();
  ASSERT_GE(drives.size(), static_cast<size_t>(real + 2));
  // Letters run from D without gaps; real drives come first with VirtualIndex -1 and a device
  // path, virtual ones follow with an empty path, so with one real drive virtual drive 0 is E.
  for (size_t i = 0; i < drives.size(); ++i) {
    EXPECT_EQ(drives[i].Letter, 'D' + static_cast<int>(i));
    EXPECT_EQ(drives[i].VirtualIndex, static_cast<int>(i) < real ? -1 : static_cast<int>(i) - real);
    EXPECT_EQ(drives[i].DevicePath.empty(), static_cast<int>(i) >= real);
  }
  EXPECT_EQ(LetterOf(discs.Loaded), 'D' + real + discs.Loaded);
}

TEST(Device, VirtualDeviceAnswersCommandsAndItsScsiAddress) {
  const VirtualDiscs& discs = TestVirtualDiscs();
  const char letter = LetterOf(discs.Loaded);
  DeviceHandle device = OpenDriveDevice(static_cast<char>(letter - 'A' + 'a'));  // letters ignore case
  ASSERT_TRUE(device);

  uint8_t cdb[6] = {0x12, 0, 0, 0, 36, 0};
  uint8_t answer[36] = {};
  uint8_t sense[32];
  sg_io_hdr_t header;
  // A six-byte INQUIRY for 36 bytes with flags 0x48, sent through SG_IO like a command to a real
  // sg device.
  ASSERT_TRUE(BuildSgIoHeader(SgCommand{cdb, 6, 0x48, answer, sizeof answer, sense, sizeof sense}, &header));
  ASSERT_EQ(DeviceIoctl(device, SG_IO, &header), 0);
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(answer + 8), 8), "PLATFORM");

  cdrom_tochdr toc{};
  ASSERT_EQ(DeviceIoctl(device, CDROMREADTOCHDR, &toc), 0);
  EXPECT_EQ(toc.cdth_trk0, 1);
  EXPECT_EQ(toc.cdth_trk1, 1);

  // The address must be the one the ASPI layer gives the same drive.
  sg_scsi_id id;
  // Filled with 0xff first, so a field the ioctl leaves unset shows up instead of passing as zero.
  std::memset(&id, 0xff, sizeof id);
  ASSERT_EQ(DeviceIoctl(device, SG_GET_SCSI_ID, &id), 0);
  EXPECT_EQ(id.host_no, VirtualHostAdapter());
  EXPECT_EQ(id.channel, 0);
  EXPECT_EQ(id.scsi_id, discs.Loaded);
  EXPECT_EQ(id.lun, 0);
  EXPECT_EQ(id.scsi_type, 5);
  int idlun[2] = {-1, -1};
  ASSERT_EQ(DeviceIoctl(device, SCSI_IOCTL_GET_IDLUN, idlun), 0);
  // SCSI_IOCTL_GET_IDLUN packs the target into the low bits and the host number from bit 24 up,
  // matching the host_no just read.
  EXPECT_EQ(idlun[0], discs.Loaded | VirtualHostAdapter() << 24);

  // A moved-from handle tests false and its ioctls fail with -EBADF, while the new handle keeps
  // working.
  DeviceHandle moved = std::move(device);
  EXPECT_FALSE(device);
  EXPECT_EQ(DeviceIoctl(device, CDROMREADTOCHDR, &toc), -EBADF);
  EXPECT_EQ(DeviceIoctl(moved, CDROMREADTOCHDR, &toc), 0);
}

TEST(Device, FailuresReportTheErrorCodesTheDriveCodeTellsApart) {
  const VirtualDiscs& discs = TestVirtualDiscs();
  DeviceHandle empty = OpenDriveDevice(LetterOf(discs.Empty));
  ASSERT_TRUE(empty);
  cdrom_tochdr toc{};
  // The ioctl returns the negative errno, while LastDeviceError holds the mapped code, so
  // ENOMEDIUM reads back as kDeviceErrorIo.
  EXPECT_EQ(DeviceIoctl(empty, CDROMREADTOCHDR, &toc), -ENOMEDIUM);
  EXPECT_EQ(LastDeviceError(), kDeviceErrorIo);

  // One letter past the last assigned drive; opening it fails and leaves ENOENT unmapped.
  const char unused = static_cast<char>('D' + ListDriveDevices().size());
  EXPECT_FALSE(OpenDriveDevice(unused));
  EXPECT_EQ(LastDeviceError(), ENOENT);

  // EACCES and EPERM fold into one code, EIO and ENOMEDIUM into another, and EBUSY and ENOTTY pass
  // through unchanged.
  const std::pair<int, int> codes[] = {
      {EACCES, kDeviceErrorAccessDenied},
      {EPERM, kDeviceErrorAccessDenied},
      {EIO, kDeviceErrorIo},
      {ENOMEDIUM, kDeviceErrorIo},
      {EBUSY, EBUSY},
      {ENOTTY, ENOTTY},
  };
  for (const auto& [err, code] : codes) EXPECT_EQ(DeviceErrorCode(err), code) << std::strerror(err);
}

}  // namespace
