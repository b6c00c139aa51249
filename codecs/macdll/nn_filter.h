// One adaptive FIR stage of the higher levels: predicts the value from the last `order` values it
// saw with 16-bit sign-sign adapted coefficients and passes on the difference.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class NnFilter {
 public:
  NnFilter(int order, int shift);

  // The residual of v; v becomes part of the history.
  int32_t Compress(int32_t v);

 private:
  // Compress for a filter of order kOrder, or of order_ when kOrder is 0.
  template <int kOrder>
  int32_t CompressOrder(int32_t v);

  int order_, shift_;
  std::vector<int16_t> coeffs_;
  // The last `order` inputs (saturated) and their adaptation steps start at pos_; the buffers
  // are longer than that so that the window slides and is copied back only now and then.
  std::vector<int16_t> history_, steps_;
  size_t pos_ = 0;
  int32_t average_ = 0;  // running mean of |v|, which picks the step size
};
