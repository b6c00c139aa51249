// Finding every track's pregap (INDEX 00), the audio hidden before track 1, the tracks' ISRCs and
// pre-emphasis flags from the sub-channel Q: with READ CD Q where the drive returns it, else by
// moving the head (SEEK) and asking READ SUB-CHANNEL. Each pregap costs a binary search over the
// track before it, not a scan, and frames with a failed CRC are read again, never believed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "disc/toc.h"
#include "drive/drive_address.h"

struct TrackGap {
  int Number = 0;
  int32_t Index0 = 0;  // first sector of the pregap; equals Index1 when the track has none
  int32_t Index1 = 0;  // the track's start, from the TOC
  std::string Isrc;    // 12 characters; empty when the disc carries none for the track
  bool PreEmphasis = false;
  bool Found = true;  // false when the Q could not place INDEX 00 (Index0 then equals Index1)
};

enum GapMethod { kGapsByReadCdQ, kGapsBySubChannel };

struct DiscGaps {
  std::vector<TrackGap> Tracks;  // one per TOC track, in order
  int32_t HiddenSectors = 0;     // audio before track 1's INDEX 01, from LBA 0: the "track 0"
  GapMethod Method = kGapsByReadCdQ;
  int Commands = 0;  // drive commands sent
};

// Detects the gaps of the disc whose TOC (LBA form) is given. False when the drive answers
// neither READ CD Q nor READ SUB-CHANNEL.
bool DetectGaps(const DriveAddress& drive, const Toc& toc, DiscGaps* gaps);
