// The drive around a rip job: read speed, block length, finding a read method, fast reads.
#pragma once
#include <cstdint>
#include <vector>

#include "config/settings.h"

// Each takes the job's own settings: the drive, Speed and ReadMethod.

// Sets the read speed and, for a known read method that needs it, 2352-byte blocks (density 0).
void PrepareDriveForJob(const Settings& settings);
// Makes sure a read method is known, detecting one at the given sectors in turn when ReadMethod is
// still -1 (the found method stays in settings). False when none works.
bool EnsureReadMethod(Settings& settings, const std::vector<uint32_t>& sectors);
// One read command for count sectors at lba into buffer (count x 2352 bytes). False on failure.
bool ReadChunkFast(const Settings& settings, int32_t lba, uint32_t count, uint8_t* buffer);
// Puts the block length back to 2048 when the read method switched it; whatever the job's outcome.
void RestoreDriveAfterJob(const Settings& settings);
// True when the setting names a method of the read-method table that switches the block length.
bool ReadMethodSwitchesBlockLength(int method);
