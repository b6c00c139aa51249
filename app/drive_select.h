// Which drive a run uses: the default drive of fresh settings, and making a drive current.
#pragma once
#include "drive/drive_address.h"

// The first drive the enumeration finds, the default drive of fresh settings. When there is none,
// shows error 23 (the devices refused access) or 5, if tell, and returns an address of zeros.
DriveAddress ProbeFirstDrive(bool tell = true);
// The error to show when EnumerateDrives found nothing: 23 when a device refused access (missing
// rights for pass-through), else 5.
int NoDriveError();

// Makes the drive with this letter (a real drive or a virtual one) current in gSettings. Among the
// entries the enumeration finds for it, the one with the current access method is taken, else the
// first. False when no entry reaches that drive.
bool SelectDriveLetter(char letter);
// The same for the virtual drive of that index.
bool SelectVirtualDrive(int index);
