/*
 * Range-codes one residual per call. A zigzag value is split, by a pivot taken from the running
 * sum ksum_, into an overflow symbol and a base, and ksum_ then moves toward the new value.
 */
#include "codecs/macdll/value_coder.h"

namespace {

// Cumulative frequencies of overflow symbols 0..20 (total 2^16); 21..63 get one code each.
constexpr uint32_t kCumulative[22] = {0,     19578, 36160, 48417, 56323, 60899, 63265, 64435, 64971, 65232, 65351,
                                      65416, 65447, 65466, 65476, 65482, 65485, 65488, 65490, 65491, 65492, 65493};
constexpr uint32_t kTableSymbols = 21;
constexpr uint32_t kEscape = 63;

}  // namespace

void ValueCoder::Code(RangeEncoder& coder, int32_t residual) {
  // 0, 1, -1, 2, -2, ... -> 0, 1, 2, 3, 4, ...
  uint32_t x = residual > 0 ? 2 * static_cast<uint32_t>(residual) - 1 : 2 * (0u - static_cast<uint32_t>(residual));
  uint32_t pivot = ksum_ >> 5;
  if (pivot == 0) pivot = 1;
  uint32_t overflow = x / pivot, base = x % pivot;

  // Symbols 21 to 62 take single codes right after the table, since 65472 + 21 equals
  // kCumulative[21]. Larger symbols escape and send overflow as two 16-bit halves.
  if (overflow < kTableSymbols) {
    coder.EncodeShift(16, kCumulative[overflow], kCumulative[overflow + 1] - kCumulative[overflow]);
  } else if (overflow < kEscape) {
    coder.EncodeShift(16, 65472 + overflow, 1);
  } else {
    coder.EncodeShift(16, 65472 + kEscape, 1);
    coder.EncodeShift(16, overflow >> 16, 1);
    coder.EncodeShift(16, overflow & 0xFFFF, 1);
  }

  if (pivot < 65536) {
    coder.Encode(pivot, base, 1);
  } else {
    // A pivot of 70001 gives bits 1, so base 70000 sends 35000 out of 35001 and then its low bit.
    // The +1 leaves room for the case where base >> bits equals pivot >> bits.
    uint32_t bits = 0;
    while ((pivot >> bits) > 0xFFFF) ++bits;
    coder.Encode((pivot >> bits) + 1, base >> bits, 1);
    coder.Encode(1u << bits, base & ((1u << bits) - 1), 1);
  }

  ksum_ += (x + 1) / 2 - ((ksum_ + 16) >> 5);
}
