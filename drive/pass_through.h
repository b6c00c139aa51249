// The pass-through access method: the command goes to the drive letter's device as one SG_IO
// request. The device is opened for this one command and closed again.
#pragma once
#include "drive/drive_address.h"
#include "drive/scsi_request.h"

// Sends the request through SG_IO. Success (Status 1) only when the drive answered GOOD. On
// failure Status is 4: a command the drive refused (CHECK CONDITION, or a host or driver error)
// fails silently, and so do access denied and I/O errors (an empty drive); any other failure of
// the ioctl is kept as the pending error for the operation's caller to show.
int ExecutePassThrough(const DriveAddress& drive, ScsiRequest& request);

// The error code (errno) of the first pass-through failure since the last call, which the caller
// shows with ShowPassThroughError; 0 for none. Clears it. Any thread: a job reads on two. The
// drive layer never shows a message itself, since it runs inside the rip thread's reads.
int TakePassThroughError();

// Fills HA (SCSI host), TGT (id) and LUN of a drive-letter entry from its device; false when
// the device cannot be opened or does not answer.
bool GetScsiAddress(DriveAddress& drive);
