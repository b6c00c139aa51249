/*
 * Maps drive letters either to an opened /dev/srN descriptor or to a virtual drive, and routes
 * ioctl requests for both through DeviceIoctl. A virtual drive's SCSI address is made up from the
 * virtual host adapter number and the drive's index. A real drive that refuses SG_GET_SCSI_ID is
 * asked with SCSI_IOCTL_GET_IDLUN instead. Failures of opening and of ioctls are stored per thread
 * as DeviceErrorCode values for LastDeviceError.
 */
#include "platform/device.h"

#include <dirent.h>
#include <fcntl.h>
#include <scsi/scsi.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/scsi_hosts.h"
#include "platform/text_util.h"
#include "vdrive/vdrive.h"

namespace {

constexpr int kTypeCdrom = 5;
thread_local int tLastDeviceError = 0;

// The answer of SCSI_IOCTL_GET_IDLUN: id, LUN, channel and host packed into one int.
struct IdLun {
  int DevId;
  int HostUniqueId;
};

// Records the translated code and returns -err, so callers can pass it on directly as an
// ioctl-style result.
int Fail(int err) {
  tLastDeviceError = DeviceErrorCode(err);
  return -err;
}

void FillScsiId(sg_scsi_id* id, int host, int channel, int target, int lun) {
  std::memset(id, 0, sizeof *id);
  id->host_no = host;
  id->channel = channel;
  id->scsi_id = target;
  id->lun = lun;
  id->scsi_type = kTypeCdrom;
}

// The sr driver answers SCSI_IOCTL_GET_IDLUN but not SG_GET_SCSI_ID (an sg-only request), so a
// real drive's address is read the first way and handed out in the second form.
int RealScsiId(int fd, sg_scsi_id* id) {
  // An sg node answers this directly; an sr node fails and falls through to the IDLUN form.
  if (ioctl(fd, SG_GET_SCSI_ID, id) == 0) return 0;
  IdLun idlun{};
  if (ioctl(fd, SCSI_IOCTL_GET_IDLUN, &idlun) != 0) return -errno;
  // DevId packs target in byte 0, LUN in byte 1, channel in byte 2 and host in byte 3, e.g.
  // 0x01000200 gives host 1, channel 0, target 0, LUN 2.
  FillScsiId(id, (idlun.DevId >> 24) & 0xff, (idlun.DevId >> 16) & 0xff, idlun.DevId & 0xff, (idlun.DevId >> 8) & 0xff);
  return 0;
}

int VirtualIoctl(DeviceHandle& device, unsigned long request, void* arg) {
  const int host = VirtualHostAdapter();
  if (request == SG_GET_SCSI_ID) {
    FillScsiId(static_cast<sg_scsi_id*>(arg), host, 0, device.VirtualIndex, 0);
    return 0;
  }
  if (request == SCSI_IOCTL_GET_IDLUN) {
    auto* idlun = static_cast<IdLun*>(arg);
    // Uses the same packing as RealScsiId unpacks: the index as target in byte 0, the host in byte
    // 3, and LUN and channel 0.
    idlun->DevId = (device.VirtualIndex & 0xff) | (host & 0xff) << 24;
    idlun->HostUniqueId = host;
    return 0;
  }
  // Every other request, SG_IO included, goes to the drive model.
  return VDriveIoctl(device.Virtual, request, arg);
}

}  // namespace

// The moved-from handle is left empty, so its destructor does not close the descriptor it gave
// away.
DeviceHandle::DeviceHandle(DeviceHandle&& other) noexcept
    : Fd(std::exchange(other.Fd, -1)),
      Virtual(std::exchange(other.Virtual, nullptr)),
      VirtualIndex(std::exchange(other.VirtualIndex, -1)) {}

DeviceHandle& DeviceHandle::operator=(DeviceHandle&& other) noexcept {
  if (this != &other) {
    // The handle closes its own descriptor before taking the other one. The virtual drive pointer
    // is only overwritten, never freed.
    if (Fd >= 0) close(Fd);
    Fd = std::exchange(other.Fd, -1);
    Virtual = std::exchange(other.Virtual, nullptr);
    VirtualIndex = std::exchange(other.VirtualIndex, -1);
  }
  return *this;
}

// Only the descriptor is closed; the virtual drive pointer is left alone.
DeviceHandle::~DeviceHandle() {
  if (Fd >= 0) close(Fd);
}

std::vector<std::string> ListOpticalDevices(const std::string& sysBlockDir) {
  std::vector<std::pair<int, std::string>> found;
  if (DIR* dir = opendir(sysBlockDir.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (int n = DeviceNumber(entry->d_name, "sr"); n >= 0) found.emplace_back(n, entry->d_name);
    closedir(dir);
  }
  // Pairs sort by number first, so sr2 comes before sr10, unlike plain name order.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [n, name] : found) names.push_back(std::move(name));
  return names;
}

std::vector<DriveDeviceEntry> ListDriveDevices() {
  VDriveInsertFromEnvironment();
  std::vector<DriveDeviceEntry> drives;
  char letter = 'D';
  for (const std::string& name : ListOpticalDevices("/sys/block")) {
    // Letters run from D to Z, at most 23 drives. Real drives take letters first, and any drive
    // beyond Z gets no letter.
    if (letter > 'Z') return drives;
    drives.push_back(DriveDeviceEntry{letter++, "/dev/" + name, -1});
  }
  for (int i = 0, n = VDriveCount(); i < n && letter <= 'Z'; ++i) drives.push_back(DriveDeviceEntry{letter++, "", i});
  return drives;
}

DeviceHandle OpenDriveDevice(char letter) {
  DeviceHandle device;
  // Lowercase letters are accepted by mapping them to uppercase.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const DriveDeviceEntry& entry : ListDriveDevices()) {
    if (entry.Letter != letter) continue;
    // A virtual entry needs no open; the handle just points at the drive model.
    if (entry.VirtualIndex >= 0) {
      device.Virtual = VDriveAt(entry.VirtualIndex);
      device.VirtualIndex = entry.VirtualIndex;
      return device;
    }
    // Non-blocking, so that an empty or open tray does not fail the open itself. Write access
    // lets the kernel pass MODE SELECT and SET CD SPEED; without it, read access still reads.
    device.Fd = open(entry.DevicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (device.Fd < 0) device.Fd = open(entry.DevicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Records the errno of the read-only attempt; the handle stays empty, so its bool test is
    // false.
    if (device.Fd < 0) Fail(errno);
    return device;
  }
  // No entry has this letter, so ENOENT is recorded.
  Fail(ENOENT);
  return device;
}

int DeviceIoctl(DeviceHandle& device, unsigned long request, void* arg) {
  int result;
  if (device.Virtual)
    result = VirtualIoctl(device, request, arg);
  else if (device.Fd < 0)
    result = -EBADF;
  else if (request == SG_GET_SCSI_ID)
    result = RealScsiId(device.Fd, static_cast<sg_scsi_id*>(arg));
  else
    result = ioctl(device.Fd, request, arg) == 0 ? 0 : -errno;
  // Each failure passes through Fail. A success does not reset tLastDeviceError, so it keeps the
  // last failure.
  return result == 0 ? 0 : Fail(-result);
}

int DeviceErrorCode(int err) {
  switch (err) {
    case EACCES:
    case EPERM: return kDeviceErrorAccessDenied;
    case EIO:
    case ENOMEDIUM: return kDeviceErrorIo;
    // Any other errno is returned unchanged.
    default: return err;
  }
}

int LastDeviceError() { return tLastDeviceError; }
