// "Auto-detect now" of the CD Drives page: finds a working read method on a drive's disc.
#pragma once
#include <cstdint>

#include "disc/toc.h"
#include "drive/drive_address.h"

// The LBA to test: the middle of the last audio track of an LBA-form TOC after the session-gap
// correction. False when the TOC has no audio track.
bool DetectionLba(const Toc& toc, uint32_t* lba);

// Reads the drive's TOC and runs DetectReadMethod at DetectionLba. Returns the method, or -1
// after telling the user why: error 4 (no TOC), "You must insert a CD that has audio tracks on
// it!" or "Could not detect any usable audio extraction method!".
int AutoDetectReadMethod(const DriveAddress& drive);
