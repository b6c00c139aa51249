#include "codecs/macdll/range_coder.h"

void RangeEncoder::Release(bool carry) {
  out_.push_back(static_cast<uint8_t>(cache_ + (carry ? 1 : 0)));
  if (pending_ == 0) return;
  out_.insert(out_.end(), pending_, carry ? 0x00 : 0xFF);
  pending_ = 0;
}

void RangeEncoder::ShiftByte() {
  if (low_ < 0xFFu << kShift) {
    Release(false);
    cache_ = static_cast<uint8_t>(low_ >> kShift);
  } else if (low_ >= kTop) {
    Release(true);
    cache_ = static_cast<uint8_t>(low_ >> kShift);
  } else {
    ++pending_;
  }
  low_ = (low_ << 8) & (kTop - 1);
}

void RangeEncoder::Finish() {
  // Round the final value up to the next byte boundary: range > 2^23 after normalizing keeps
  // that inside the interval, and the decoder reads four bytes past the last one it needs.
  Normalize();
  uint32_t top = (low_ >> kShift) + 1;
  Release(top > 0xFF);
  out_.push_back(static_cast<uint8_t>(top));
  out_.insert(out_.end(), 3, 0x00);
}
