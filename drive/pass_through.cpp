/*
 * Sends one request to a drive as a single SG_IO ioctl on the drive letter's device and maps the
 * outcome to Status 1 or 4. An ioctl failure other than access denied or an I/O error is parked in
 * gPendingError until TakePassThroughError collects it. GetScsiAddress reads host, id and LUN from
 * the same device.
 */
#include "drive/pass_through.h"

#include <scsi/sg.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "drive/transport.h"
#include "platform/device.h"
#include "platform/sg_request.h"

namespace {

constexpr uint8_t kSenseLength = 32;

// The first failure not yet reported; reads may run on several threads of one job.
std::atomic<int> gPendingError{0};

}  // namespace

int ExecutePassThrough(const DriveAddress& drive, ScsiRequest& request) {
  if (OsGeneration < 3) return 0;
  DeviceHandle device = OpenDriveDevice(drive.DriveLetter);
  if (!device) return 0;
  uint8_t sense[kSenseLength] = {};
  SgCommand command;
  command.Cdb = request.Cdb;
  command.CdbLength = request.CdbLength;
  command.Flags = request.Flags;
  command.Data = request.Buffer;
  command.DataLength = request.BufferLength;
  command.Sense = sense;
  command.SenseLength = kSenseLength;
  sg_io_hdr_t header;
  // A header that cannot be built is treated like a failed ioctl with EINVAL. result holds a
  // negated error code, which is why the code passed to DeviceErrorCode below is -result.
  int result = BuildSgIoHeader(command, &header) ? DeviceIoctl(device, SG_IO, &header) : -EINVAL;
  if (result == 0 && SgIoSucceeded(header)) {
    request.Status = kScsiStatusCompleted;
    return 1;
  }
  // A drive that refuses the command is no system error: there is no errno to show.
  if (result != 0) {
    const int code = DeviceErrorCode(-result);
    int none = 0;
    // The compare-exchange stores only while nothing is pending, so when several reader threads
    // fail at once, the first failure is the one kept.
    if (code != kDeviceErrorAccessDenied && code != kDeviceErrorIo) gPendingError.compare_exchange_strong(none, code);
  }
  request.Status = kScsiStatusFailed;
  return 0;
}

// exchange reads and clears in one atomic step, so a failure recorded between a separate read and
// clear cannot be lost.
int TakePassThroughError() { return gPendingError.exchange(0); }

bool GetScsiAddress(DriveAddress& drive) {
  DeviceHandle device = OpenDriveDevice(drive.DriveLetter);
  if (!device) return false;
  sg_scsi_id id;
  std::memset(&id, 0, sizeof id);
  if (DeviceIoctl(device, SG_GET_SCSI_ID, &id) != 0) return false;
  drive.HA = static_cast<uint8_t>(id.host_no);
  drive.TGT = static_cast<uint8_t>(id.scsi_id);
  drive.LUN = static_cast<uint8_t>(id.lun);
  return true;
}
