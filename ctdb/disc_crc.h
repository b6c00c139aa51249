// The CUETools database's checksums of a rip: plain CRC-32 (as zlib computes it) over the disc's
// audio from track 1's INDEX 01 to the audio lead-out, leaving out its first 10 sectors and, at its
// end, 10 to 19 sectors so that what is covered is a whole number of 10-sector strides. A track's
// checksum is the same CRC over its share of that stretch: a middle track whole, the first track
// without its first 10 sectors, the last without the tail. Offsets are corrected before, so a
// copy's checksums only depend on its audio.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The part of a track the checksums cover, in bytes counted from the track's start.
struct CtdbSpan {
  uint64_t Begin = 0, End = 0;  // End <= Begin: nothing of the track
};

// The covered part of track `index` of a disc whose audio tracks are `sectors` long, in order.
CtdbSpan CtdbTrackSpan(const std::vector<uint32_t>& sectors, size_t index);

// A track's checksum as its PCM arrives in order.
class CtdbTrackCrc {
 public:
  explicit CtdbTrackCrc(CtdbSpan span = {}) : span_(span) {}
  void Add(const uint8_t* pcm, size_t bytes);
  uint32_t Crc() const { return crc_; }

 private:
  CtdbSpan span_;
  uint64_t written_ = 0;
  uint32_t crc_ = 0;
};

// The whole disc's checksum from every audio track's checksum and their lengths in sectors.
uint32_t CtdbDiscCrc(const std::vector<uint32_t>& trackCrcs, const std::vector<uint32_t>& sectors);
