// What a track's PCM proves as the rip writes it, taken in the same pass: the copy CRC-32, the
// peak level and the AccurateRip checksums, and a few sectors kept to compare with a second read.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "accuraterip/track_checksum.h"

// The stretches of a track kept as written: its first and last sectors (on the disc's first and
// last track the ones AccurateRip leaves out) and a few in its middle.
enum class TrackWindow { Head, Middle, Tail };

class TrackProof {
 public:
  static constexpr uint32_t kEdgeSectors = 5;    // the sectors AccurateRip leaves out at the disc's edges
  static constexpr uint32_t kMiddleSectors = 4;  // where a second read checks the copy's alignment

  // A track of `sectors` sectors; first and last: the disc's first and last audio track.
  TrackProof(uint32_t sectors, bool first, bool last);
  // The next PCM as written (after any scaling).
  void Add(const uint8_t* pcm, size_t bytes);

  uint32_t Crc() const { return crc_; }
  // The highest sample magnitude against full scale, in percent.
  double PeakPercent() const { return peak_ * 100.0 / 32768.0; }
  const ArTrackChecksum& AccurateRip() const { return ar_; }
  // A window: its first sector inside the track and its bytes (fewer sectors on a short track).
  uint32_t WindowStart(TrackWindow window) const { return windows_[size_t(window)].First; }
  const std::vector<uint8_t>& Window(TrackWindow window) const { return windows_[size_t(window)].Bytes; }

 private:
  struct Kept {
    uint32_t First = 0, Count = 0;
    std::vector<uint8_t> Bytes;
  };
  uint32_t crc_ = 0;
  uint32_t peak_ = 0;
  uint64_t written_ = 0;  // bytes added so far
  ArTrackChecksum ar_;
  std::array<Kept, 3> windows_;
};
