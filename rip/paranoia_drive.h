// The drive description handed to the paranoia library: the library's own drive record, filled
// by us instead of by the library's device probing. The library asks its disc-layout questions
// (first and last sector of a track, the audio span of the disc, track flags) of this record.
#pragma once
#include <cstddef>

extern "C" {
#include <cdda_interface.h>
#include <cdda_paranoia.h>
}

#include "disc/toc.h"
#include "drive/drive_address.h"

// The block of the library's private state that its timed read reaches into; our read function
// keeps its own context behind the part the library knows.
struct ParanoiaPrivate {
  void* LibraryPointers[2] = {};
  int LibraryClock = 0;
  int LastMilliseconds = 0;  // how long the last read took; the library judges its cache by it
  void* Owner = nullptr;     // the ParanoiaReader the drive record belongs to
};
static_assert(offsetof(ParanoiaPrivate, LastMilliseconds) == 20, "the library reads this int at offset 20");

// Fills a zeroed drive record from the drive (SectorsPerRead as the request size) and the Toc:
// tracks 1..N in disc_toc[0..N-1], the lead-out in disc_toc[N], host byte order, open.
void FillDriveDescription(cdrom_drive& drive, const DriveAddress& address, const Toc& toc);
