// The drive around a rip job: read speed, block length, finding a read method, fast reads.
#pragma once
#include <cstdint>

// Sets the read speed and, for a known read method that needs it, 2352-byte blocks (density 0).
void PrepareDriveForJob();
// Makes sure a read method is known, detecting one on the middle sector of the given track when
// ReadMethod is still -1 (the found method stays in the settings). False when none works.
bool EnsureReadMethod(int32_t trackStart, int32_t trackLength);
// One read command for count sectors at lba into buffer (count x 2352 bytes). False on failure.
bool ReadChunkFast(int32_t lba, uint32_t count, uint8_t* buffer);
// Puts the block length back to 2048 when the read method switched it; whatever the job's outcome.
void RestoreDriveAfterJob();
// True when the setting names a method of the read-method table that switches the block length.
bool ReadMethodSwitchesBlockLength(int method);
