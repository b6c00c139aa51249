// Finding an audio read command that works on a drive.
#pragma once
#include <cstdint>

#include "drive/drive_address.h"

// Tries every method of ReadMethodTable in order on one sector at lba (inside an audio track);
// methods that need it are tried after switching to 2352-byte blocks with each density code in
// turn. Returns the first method whose read succeeds with a non-zero byte in the sector, or -1.
// A switching method that works leaves the drive at 2352 bytes with the density that worked.
int DetectReadMethod(const DriveAddress& drive, uint32_t lba);
