// Codes one channel's residuals with the adaptive model of file version 3990: a running sum
// picks the split of each value into an overflow symbol and a uniformly coded base.
#pragma once
#include <cstdint>

#include "codecs/macdll/range_coder.h"

class ValueCoder {
 public:
  void Code(RangeEncoder& coder, int32_t residual);

 private:
  uint32_t ksum_ = 16384;  // the decoder's starting value at every frame
};
