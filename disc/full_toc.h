// The full TOC (READ TOC format 2) as a source of the Toc: every session's track starts, and the
// lead-out of the last session closing the last track.
#pragma once
#include <cstdint>

#include "disc/toc.h"
#include "drive/drive_address.h"

constexpr uint32_t kFullTocLength = 2048;

// Converts a full-TOC answer of `size` bytes into toc (msf 0 = LBA form, 1 = MSF form). Writes the
// first and last track numbers, the track descriptors and the lead-out; leaves the data length
// field alone. 0 when the answer names no session, no track or no lead-out.
int ConvertFullToc(const uint8_t* answer, uint32_t size, Toc& toc, int msf);

// Reads the full TOC of the drive into toc. 1/0; on success sets drive.TocBuffer to toc and
// drive.TrackCount to its number of tracks.
int ReadFullToc(DriveAddress& drive, Toc& toc, int msf);

// The number of the track that opens the disc's last session, from READ TOC's session information
// (format 1); 0 when the drive does not answer it. Leaves the drive's TOC buffer as it was.
int LastSessionFirstTrack(const DriveAddress& drive);
