// The CD-ROM ioctl access method: the same command records, recognised by their opcode and
// carried out with the <linux/cdrom.h> requests on the drive letter's device. What those cannot
// express (full TOC, CD-Text) goes as a packet command; what has no translation fails.
#pragma once
#include "drive/drive_address.h"
#include "drive/scsi_request.h"

// Status 1 and non-zero on success, Status 4 and 0 on failure; 0 with Status untouched when the
// device cannot be opened.
int ExecuteIoctlRequest(const DriveAddress& drive, ScsiRequest& request);
