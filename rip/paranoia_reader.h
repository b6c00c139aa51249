// Paranoia mode: the paranoia library driven through the program's own drive description, read
// function and disc layout, all taken from a job's settings and TOC.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "config/settings.h"
#include "disc/toc.h"
#include "rip/read_events.h"

class OffsetReader;
struct ParanoiaReader;
struct ParanoiaReaderDeleter {
  void operator()(ParanoiaReader* reader) const;
};
using ParanoiaReaderPtr = std::unique_ptr<ParanoiaReader, ParanoiaReaderDeleter>;

// What the reader asks of its job; either may be empty.
struct ParanoiaHooks {
  // True once the job is cancelled: every read then ends at once, also in never-skip mode, where
  // the library would retry a bad sector forever.
  std::function<bool()> Cancelled;
  // Every event of the library (position in 16-bit samples from the disc's start, event code), on
  // the thread that reads.
  std::function<void(long position, int event)> Event;
};

// Creates the reader for one job over the drive of settings and toc, with ParanoiaMode, and
// requests of at most SectorsPerRead sectors. The reader keeps using settings (ReadMethod,
// ParanoiaRetries), which must outlive it. Null when it cannot be made.
ParanoiaReaderPtr CreateParanoiaReader(const Settings& settings, const Toc& toc, ParanoiaHooks hooks = {});

// From now on the library's reads go through offset (the drive's read-offset correction), so that
// Paranoia mode delivers the same samples as a corrected fast read; nullptr reads directly.
void SetParanoiaReadOffset(ParanoiaReader& reader, OffsetReader* offset);

// Reads count sectors at lba into buffer (count x 2352 bytes) with ParanoiaRetries; the library's
// events go to the hooks' Event. False when the library gives up on a sector, or when the job is
// cancelled while the library is retrying.
bool ReadChunkParanoia(ParanoiaReader& reader, int32_t lba, uint32_t count, uint8_t* buffer);

// The next chunk starts a track: the library seeks there rather than going on from the track
// before, so that nothing of that track's reading (a place it gave up, a stretch it filled) is
// carried into this one.
void StartParanoiaTrack(ParanoiaReader& reader);

// Read requests the library made through the read function since the reader was created, in
// sectors: about twice the sectors delivered on a clean disc, far more when it re-reads.
uint64_t ParanoiaSectorsRequested(const ParanoiaReader& reader);

// What the reader met in the track of length sectors at start since it last sought there: the
// library reads past the end of the track it is asked for, and what it meets there belongs to the
// next track.
TrackReadReport ParanoiaReadReport(const ParanoiaReader& reader, int32_t start, int32_t length);
