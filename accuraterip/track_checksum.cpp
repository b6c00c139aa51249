#include "accuraterip/track_checksum.h"

namespace {

constexpr uint32_t kEdgeSkip = 5 * 588;         // five sectors at the disc's edges
constexpr uint32_t kFrame450First = 450 * 588;  // 0-based index of its first sample
constexpr uint32_t kFrame450End = kFrame450First + 588;

}  // namespace

ArTrackChecksum::ArTrackChecksum(uint32_t samples, bool first, bool last)
    : samples_(samples),
      from_(first ? kEdgeSkip : 1),
      to_(last && samples >= kEdgeSkip ? samples - kEdgeSkip : samples) {}

void ArTrackChecksum::Add(const uint8_t* pcm, size_t bytes) {
  for (size_t at = 0; at + 4 <= bytes && position_ < samples_; at += 4) {
    const uint32_t word =
        uint32_t(pcm[at]) | uint32_t(pcm[at + 1]) << 8 | uint32_t(pcm[at + 2]) << 16 | uint32_t(pcm[at + 3]) << 24;
    const uint32_t index = position_++;
    const uint32_t k = position_;  // the multiplier is the 1-based position
    if (k >= from_ && k <= to_) {
      const uint64_t product = uint64_t(word) * k;
      low_ += static_cast<uint32_t>(product);
      high_ += static_cast<uint32_t>(product >> 32);
    }
    if (index >= kFrame450First && index < kFrame450End) frame450_ += word * (index - kFrame450First + 1);
  }
}

bool ArTrackChecksum::Frame450(uint32_t* crc) const {
  if (samples_ < kFrame450End || position_ < kFrame450End) return false;
  *crc = frame450_;
  return true;
}
