// Finding an audio read command that works on a drive.
#pragma once
#include <cstdint>
#include <vector>

#include "drive/drive_address.h"

// A method whose read command succeeded, and the density code it was tried with (switching
// methods only).
struct ReadMethodAnswer {
  int Method = -1;
  uint8_t Density = 0;
};

// Tries every method of ReadMethodTable in order on one sector at lba (inside an audio track);
// methods that need it are tried after switching to 2352-byte blocks with each density code in
// turn. Returns the first method whose read succeeds with a non-zero byte in the sector, or -1.
// A switching method that works leaves the drive at 2352 bytes with the density that worked.
// *answered (when given) gets the first method whose read succeeded, whatever its bytes.
int DetectReadMethod(const DriveAddress& drive, uint32_t lba, ReadMethodAnswer* answered = nullptr);

// DetectReadMethod at each of lbas in turn until one gives audio. A silent sector proves nothing
// (a method that returns only zeros looks the same there), so silence moves on to the next
// position; when every position is silent (a silent disc), the first method that answered at all,
// with the drive switched as it answered. -1 when no method answered anywhere.
int DetectReadMethodAt(const DriveAddress& drive, const std::vector<uint32_t>& lbas);
