// The sub-channel of every sector as a pressed disc carries it: Q with the track, index, times,
// the media catalogue number and the tracks' ISRCs, each frame closed by its CRC; P marks pauses.
#pragma once
#include <cstdint>

#include "vdrive/disc_image.h"

constexpr int kSubQBytes = 12;        // 10 bytes of Q data and the CRC, big-endian
constexpr int kFormattedQBytes = 16;  // READ CD's formatted Q: the 12 bytes and 4 zero bytes
constexpr int kRawSubBytes = 96;      // READ CD's raw P-W: one bit of each channel per byte

// Where a sector lies in the Q sub-channel's terms.
struct QPlace {
  uint8_t Control = 0;
  uint8_t Track = 0;                  // track number; 0xAA in the lead-out
  uint8_t Index = 1;                  // 0 in a pregap
  int32_t Relative = 0;               // sectors from the track's INDEX 01 (negative in the pregap) or the lead-out
  const ImageTrack* Owner = nullptr;  // null in the lead-out
};

// The 150 sectors before LBA 0 are track 1's pregap, sectors from the last lead-out on are the
// lead-out. False for the lead-out and lead-in between two sessions, which the program area
// does not hold.
bool LocateQ(const DiscImage& image, int32_t lba, QPlace* place);

// The sector's Q frame: a position (ADR 1), or at fixed places of every hundred frames the media
// catalogue number (ADR 2, absolute frame ending in 10) and inside a track's INDEX 01 part its
// ISRC (ADR 3, frame ending in 60), except on the first frame of a track or index. All zeros
// where LocateQ fails.
void BuildSubQ(const DiscImage& image, int32_t lba, uint8_t q[kSubQBytes]);

// P and Q of one sector spread over 96 bytes, as READ CD returns raw P-W: bit 7 of byte i is P,
// bit 6 is bit i of Q (most significant first); R-W are zero (no graphics). P is set in pregaps.
void SpreadSubchannels(const uint8_t q[kSubQBytes], bool pause, uint8_t raw[kRawSubBytes]);
