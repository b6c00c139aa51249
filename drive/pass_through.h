// The pass-through access method: the command goes to the drive letter's device as one SG_IO
// request. The device is opened for this one command and closed again.
#pragma once
#include "drive/drive_address.h"
#include "drive/scsi_request.h"

// Sends the request through SG_IO. Success (Status 1) whenever the request reached the drive;
// the SCSI status and sense data are not examined. On failure Status is 4; failures other than
// access denied and I/O errors (an empty drive) are shown in a message box.
int ExecutePassThrough(const DriveAddress& drive, ScsiRequest& request);

// Fills HA (SCSI host), TGT (id) and LUN of a drive-letter entry from its device; false when
// the device cannot be opened or does not answer.
bool GetScsiAddress(DriveAddress& drive);
