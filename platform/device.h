// The device layer: a drive letter opens either a real optical drive (/dev/srN) or a virtual
// drive, and both answer the same ioctl requests (SG_IO, the <linux/cdrom.h> requests,
// SG_GET_SCSI_ID and SCSI_IOCTL_GET_IDLUN), so the pass-through and CD-ROM ioctl paths run
// unchanged against the virtual drive.
//
// Letters: D, E, ... go to the optical drives in the order of their kernel number (sr0, sr1, ...,
// sr10), then to the virtual drives in the order they were inserted.
#pragma once
#include <string>
#include <vector>

struct VirtualDrive;

// Windows-style error codes the drive code tells apart.
constexpr int kDeviceErrorAccessDenied = 5;  // EACCES, EPERM
constexpr int kDeviceErrorIo = 1117;         // EIO, ENOMEDIUM (typically an empty drive)

struct DriveDeviceEntry {
  char Letter = 0;
  std::string DevicePath;  // "/dev/sr0"; empty for a virtual drive
  int VirtualIndex = -1;   // index for VDriveAt(); -1 for a real drive
};

// Every drive reachable by a letter, in letter order. Inserts the virtual drives named in the
// environment first.
std::vector<DriveDeviceEntry> ListDriveDevices();

// The optical block devices named in a /sys/block-style folder ("sr0", "sr2", "sr10"), sorted by
// their number.
std::vector<std::string> ListOpticalDevices(const std::string& sysBlockDir);

// An open drive device; closed when the handle goes out of scope. Move-only.
struct DeviceHandle {
  int Fd = -1;                      // real device
  VirtualDrive* Virtual = nullptr;  // virtual device
  int VirtualIndex = -1;

  DeviceHandle() = default;
  DeviceHandle(const DeviceHandle&) = delete;
  DeviceHandle& operator=(const DeviceHandle&) = delete;
  DeviceHandle(DeviceHandle&& other) noexcept;
  DeviceHandle& operator=(DeviceHandle&& other) noexcept;
  ~DeviceHandle();
  explicit operator bool() const { return Fd >= 0 || Virtual != nullptr; }
};

// Opens the device of a drive letter. A real device is opened non-blocking (so an empty tray
// does not fail the open) for reading and writing, then, if that fails, for reading only. On
// failure the handle is empty and LastDeviceError() tells why.
DeviceHandle OpenDriveDevice(char letter);

// Sends one ioctl request to the device. Returns 0 or -errno. For a virtual drive,
// SG_GET_SCSI_ID and SCSI_IOCTL_GET_IDLUN report the ASPI layer's virtual host adapter, the
// drive's index as target and LUN 0; everything else goes to the drive model.
int DeviceIoctl(DeviceHandle& device, unsigned long request, void* arg);

// kDeviceErrorAccessDenied, kDeviceErrorIo, or the errno value itself (shown with strerror).
int DeviceErrorCode(int err);

// The DeviceErrorCode of the last failed OpenDriveDevice or DeviceIoctl on this thread; 0 if none.
int LastDeviceError();
