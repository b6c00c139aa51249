/*
 * Dispatches a request to the ASPI, pass-through or CD-ROM ioctl executor chosen by the drive's
 * Interface, and names those interfaces for display. OsGeneration is the only state here, and the
 * pass-through path reads it.
 */
#include "drive/transport.h"

#include "drive/aspi.h"
#include "drive/ioctl_cdrom.h"
#include "drive/pass_through.h"

int OsGeneration = 4;

int ExecuteScsiRequest(const DriveAddress& drive, ScsiRequest& request) {
  switch (drive.Interface) {
    case kInterfaceAspi: return ExecuteAspiRequest(drive, request);
    case kInterfacePassThrough: return ExecutePassThrough(drive, request);
    case kInterfaceIoctl: return ExecuteIoctlRequest(drive, request);
    default: return 0;
  }
}

const char* InterfaceName(uint32_t interfaceCode) {
  switch (interfaceCode) {
    case kInterfaceAspi: return "ASPI";
    case kInterfacePassThrough: return "SCSI Pass Through";
    case kInterfaceIoctl: return "IOCTL_CDROM";
    default: return "";
  }
}
