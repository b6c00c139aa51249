// libwnaspi32.so: the two ASPI entry points over the machine's sg devices and the virtual drives.
#include "platform/aspi/wnaspi32.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/aspi/aspi_execute.h"
#include "platform/scsi_hosts.h"
#include "vdrive/vdrive.h"

namespace {

constexpr int kMaxAdapters = 255;  // the count has 8 bits

// Also inserts the virtual drives named in the environment on each call. Real adapters come first,
// so the count is the virtual adapter's number plus one only when a virtual drive exists, e.g. 2
// real adapters and a virtual drive give 3, capped at 255.
int AdapterCount() {
  VDriveInsertFromEnvironment();
  return std::min(kMaxAdapters, VirtualHostAdapter() + (VDriveCount() > 0 ? 1 : 0));
}

// The virtual drive at an address of the virtual host adapter, or nullptr.
VirtualDrive* VirtualAt(int target, int lun) { return lun == 0 ? VDriveAt(target) : nullptr; }

// Opens the sg node for this one request and closes it afterwards. It falls back to read-only when
// write access is refused, and returns 0 or -errno, the form ExecuteAspiBlock expects.
int SendToSgDevice(const std::string& path, sg_io_hdr_t* header) {
  int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -errno;
  int result = ioctl(fd, SG_IO, header) == 0 ? 0 : -errno;
  close(fd);
  return result;
}

uint8_t GetDeviceType(AspiDeviceTypeBlock* block) {
  const int ha = block->HostAdapter;
  if (ha >= AdapterCount()) return block->Status = ASPI_STATUS_INVALID_HA;
  // Only CD drives are listed, so any device found at the address is reported as a CD-ROM.
  bool present = ha == VirtualHostAdapter()
                     ? VirtualAt(block->Target, block->Lun) != nullptr
                     : FindScsiCdDevice(SystemScsiCdDevices(), ha, block->Target, block->Lun) != nullptr;
  if (!present) return block->Status = ASPI_STATUS_NO_DEVICE;
  block->DeviceType = ASPI_DEVICE_TYPE_CDROM;
  return block->Status = ASPI_STATUS_COMPLETED;
}

uint8_t Execute(AspiExecuteBlock* block) {
  const int ha = block->HostAdapter;
  if (ha >= AdapterCount()) return block->Status = ASPI_STATUS_INVALID_HA;
  if (ha == VirtualHostAdapter()) {
    VirtualDrive* drive = VirtualAt(block->Target, block->Lun);
    if (!drive) return block->Status = ASPI_STATUS_NO_DEVICE;
    // The virtual drive gets the same SG_IO header a real sg device would get, so both paths share
    // the request building and the reading of the outcome.
    return ExecuteAspiBlock(block, [drive](sg_io_hdr_t* header) { return VDriveIoctl(drive, SG_IO, header); });
  }
  const ScsiCdDevice* device = FindScsiCdDevice(SystemScsiCdDevices(), ha, block->Target, block->Lun);
  if (!device) return block->Status = ASPI_STATUS_NO_DEVICE;
  return ExecuteAspiBlock(block, [device](sg_io_hdr_t* header) { return SendToSgDevice(device->Path, header); });
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t GetASPI32SupportInfo(void) {
  const int count = AdapterCount();
  // The status goes in bits 8-15 and the count in bits 0-7, e.g. 3 adapters give 0x0103.
  if (count == 0) return ASPI_STATUS_NO_ADAPTERS << 8;
  return ASPI_STATUS_COMPLETED << 8 | static_cast<uint32_t>(count);
}

__attribute__((visibility("default"))) uint32_t SendASPI32Command(void* block) {
  // A null block has nowhere to write a status, so the status is only returned.
  if (!block) return ASPI_STATUS_INVALID_REQUEST;
  // Byte 0 is the command code in both block layouts, so it is read before the block's type is
  // known.
  switch (*static_cast<uint8_t*>(block)) {
    case ASPI_CMD_GET_DEVICE_TYPE: return GetDeviceType(static_cast<AspiDeviceTypeBlock*>(block));
    case ASPI_CMD_EXECUTE: return Execute(static_cast<AspiExecuteBlock*>(block));
    // The status byte sits at offset 1 in every block, so it can be written even for an unknown
    // command.
    default: return static_cast<uint8_t*>(block)[1] = ASPI_STATUS_INVALID_COMMAND;
  }
}

}  // extern "C"
