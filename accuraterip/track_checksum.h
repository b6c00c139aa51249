// The AccurateRip checksums of one track (v1, v2 and the frame-450 CRC), taken as the track's PCM
// passes by, so that a rip needs no second pass. The PCM must already be offset-corrected.
#pragma once
#include <cstddef>
#include <cstdint>

class ArTrackChecksum {
 public:
  // A track of `samples` stereo samples; the first audio track skips its first 2939 samples, the
  // last one its final 2940 (a last track shorter than that keeps all, as the database's own
  // reference code does through unsigned wrap-around).
  ArTrackChecksum(uint32_t samples, bool first, bool last);

  // The next bytes of the track: whole samples of 4 bytes (16-bit little-endian left, right).
  // Bytes past the track's length are ignored.
  void Add(const uint8_t* pcm, size_t bytes);

  uint32_t V1() const { return low_; }
  uint32_t V2() const { return low_ + high_; }
  // The v1-style sum over the track's sector 450 alone; false when the track is shorter than 451
  // sectors or has not reached it yet.
  bool Frame450(uint32_t* crc) const;

 private:
  uint32_t samples_;
  uint32_t from_, to_;     // the 1-based positions summed, inclusive
  uint32_t position_ = 0;  // samples seen
  uint32_t low_ = 0, high_ = 0, frame450_ = 0;
};
