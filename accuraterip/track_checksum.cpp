#include "accuraterip/track_checksum.h"

#include <algorithm>

namespace {

constexpr uint32_t kEdgeSkip = 5 * 588;         // five sectors at the disc's edges
constexpr uint32_t kFrame450First = 450 * 588;  // 0-based index of its first sample
constexpr uint32_t kFrame450End = kFrame450First + 588;

uint32_t Word(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

ArTrackChecksum::ArTrackChecksum(uint32_t samples, bool first, bool last)
    : samples_(samples),
      from_(first ? kEdgeSkip : 1),
      to_(last && samples >= kEdgeSkip ? samples - kEdgeSkip : samples) {}

// The sums run over locals in plain counted loops: with the members updated through the byte
// pointer (which may alias them) every sample cost loads and stores, a quarter of a rip's CPU.
void ArTrackChecksum::Add(const uint8_t* pcm, size_t bytes) {
  const uint32_t start = position_;  // 0-based index of pcm's first sample
  const auto count = static_cast<uint32_t>(std::min<uint64_t>(bytes / 4, samples_ - position_));
  position_ = start + count;
  // Summed: the 1-based positions k in [from_, to_] among start + 1 .. start + count.
  const uint64_t first = std::max<uint64_t>(from_, uint64_t{start} + 1);
  const uint64_t last = std::min<uint64_t>(to_, uint64_t{start} + count);
  uint32_t low = low_, high = high_;
  for (uint64_t k = first; k <= last; ++k) {
    const uint64_t product = uint64_t{Word(pcm + 4 * (k - 1 - start))} * k;
    low += static_cast<uint32_t>(product);
    high += static_cast<uint32_t>(product >> 32);
  }
  low_ = low;
  high_ = high;
  const uint32_t from450 = std::max(start, kFrame450First), to450 = std::min(position_, kFrame450End);
  for (uint32_t index = from450; index < to450; ++index)
    frame450_ += Word(pcm + 4 * (index - start)) * (index - kFrame450First + 1);
}

bool ArTrackChecksum::Frame450(uint32_t* crc) const {
  if (samples_ < kFrame450End || position_ < kFrame450End) return false;
  *crc = frame450_;
  return true;
}
