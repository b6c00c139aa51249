// Finding every CD drive by every access method that reaches it.
#pragma once
#include "drive/drive_address.h"

constexpr int kMaxDrives = 8;

// Fills list with up to 8 entries: the ASPI layer's CD drives (by host adapter, target, LUN),
// then for every drive letter a pass-through entry (when INQUIRY and the SCSI address work) and
// an IOCTL entry (when INQUIRY works that way). Returns the number of entries.
int EnumerateDrives(DriveAddress (&list)[kMaxDrives]);

// Same access method and same address (HA/TGT/LUN for ASPI, the letter otherwise).
bool SameDrive(const DriveAddress& a, const DriveAddress& b);
