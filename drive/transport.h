// Delivers one command to a drive by the drive's access method (ASPI, pass-through or the
// CD-ROM ioctls). Keeps no state between calls: every call opens what it needs and closes it.
#pragma once
#include "drive/drive_address.h"
#include "drive/scsi_request.h"

// The Windows generation the drive layer assumes. Fixed at 4 on Linux (pass-through and
// drive-letter enumeration available); pass-through refuses to run below 3.
extern int OsGeneration;

// Sends the request to the drive. Non-zero on success; writes request.Status (1 completed,
// 4 failed, or the ASPI layer's own status byte). Any Interface other than 1-3 fails and leaves
// Status untouched.
int ExecuteScsiRequest(const DriveAddress& drive, ScsiRequest& request);

// Names shown to the user for Interface 1-3 ("ASPI", "SCSI Pass Through", "IOCTL_CDROM");
// empty for any other value.
const char* InterfaceName(uint32_t interfaceCode);
