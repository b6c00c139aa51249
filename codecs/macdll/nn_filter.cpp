#include "codecs/macdll/nn_filter.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t kSlide = 4096;  // values between two copies of the window

// The dot product with the decoder's wrap-around (products summed modulo 2^32).
int32_t Dot(const int16_t* __restrict a, const int16_t* __restrict b, int n) {
  uint32_t sum = 0;
  for (int j = 0; j < n; ++j) sum += static_cast<uint32_t>(a[j] * b[j]);
  return static_cast<int32_t>(sum);
}

void Add(int16_t* __restrict c, const int16_t* __restrict m, int n) {
  for (int j = 0; j < n; ++j) c[j] = static_cast<int16_t>(c[j] + m[j]);
}

void Subtract(int16_t* __restrict c, const int16_t* __restrict m, int n) {
  for (int j = 0; j < n; ++j) c[j] = static_cast<int16_t>(c[j] - m[j]);
}

}  // namespace

NnFilter::NnFilter(int order, int shift)
    : order_(order), shift_(shift), coeffs_(order), history_(order + kSlide), steps_(order + kSlide) {}

int32_t NnFilter::Compress(int32_t v) {
  // Normal's single filter has order 16: with the order a constant its loops become a few vector
  // instructions instead of a vectorized loop with a remainder.
  return order_ == 16 ? CompressOrder<16>(v) : CompressOrder<0>(v);
}

template <int kOrder>
int32_t NnFilter::CompressOrder(int32_t v) {
  const int order = kOrder ? kOrder : order_;
  int16_t* history = history_.data() + pos_;
  int16_t* steps = steps_.data() + pos_;
  int64_t dot = Dot(coeffs_.data(), history, order);
  int32_t out = v - static_cast<int32_t>((dot + (int64_t{1} << (shift_ - 1))) >> shift_);
  if (out > 0) Add(coeffs_.data(), steps, order);
  if (out < 0) Subtract(coeffs_.data(), steps, order);

  history[order] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
  int32_t magnitude = std::abs(v);
  int16_t step = magnitude > 3 * average_ ? 32 : magnitude > average_ + average_ / 3 ? 16 : 8;
  steps[order] = static_cast<int16_t>(v > 0 ? step : v < 0 ? -step : 0);
  average_ += (magnitude - average_) / 16;
  // Older values weigh less: the step halves at ages 2, 3 and 9 (steps are even, so the shift is
  // exact for negative ones too).
  steps[order - 1] >>= 1;
  steps[order - 2] >>= 1;
  steps[order - 8] >>= 1;

  if (++pos_ == kSlide) {
    std::copy(history_.end() - order, history_.end(), history_.begin());
    std::copy(steps_.end() - order, steps_.end(), steps_.begin());
    pos_ = 0;
  }
  return out;
}
