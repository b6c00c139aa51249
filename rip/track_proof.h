// What a track's PCM proves as the rip writes it, taken in the same pass: the copy CRC-32, the
// peak level and the AccurateRip checksums.
#pragma once
#include <cstddef>
#include <cstdint>

#include "accuraterip/track_checksum.h"

class TrackProof {
 public:
  // A track of `sectors` sectors; first and last: the disc's first and last audio track.
  TrackProof(uint32_t sectors, bool first, bool last);
  // The next PCM as written (after any scaling).
  void Add(const uint8_t* pcm, size_t bytes);

  uint32_t Crc() const { return crc_; }
  // The highest sample magnitude against full scale, in percent.
  double PeakPercent() const { return peak_ * 100.0 / 32768.0; }
  const ArTrackChecksum& AccurateRip() const { return ar_; }

 private:
  uint32_t crc_ = 0;
  uint32_t peak_ = 0;
  ArTrackChecksum ar_;
};
