/*
 * Each call de-emphasizes its input and predicts it from the channel's last four de-emphasized
 * values (A) and, in Stereo, from five of the other channel's (B). It scales that sum down by 2^10
 * and returns the difference. Every coefficient then moves by the product of its term's sign and
 * the residual's sign, so none move when the residual is 0.
 */
#include "codecs/macdll/predictor.h"

namespace {

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// First-order de-emphasis, x(n) - 31/32 x(n-1) with the decoder's rounding.
int32_t Deemphasize(int32_t x, int32_t previous) { return x - ((31 * previous) >> 5); }

}  // namespace

int32_t Predictor::Emphasis(int32_t x) {
  // For example, x = 100 after 64: 31 * 64 >> 5 = 62, so the result is 38.
  int32_t a = Deemphasize(x, lastX_);
  lastX_ = x;
  return a;
}

inline int64_t Predictor::PredictA() const {
  return cA_[0] * a_[0] + cA_[1] * (a_[0] - a_[1]) + cA_[2] * (a_[1] - a_[2]) + cA_[3] * (a_[2] - a_[3]);
}

inline int32_t Predictor::Complete(int32_t a, int64_t prediction) {
  int32_t residual = a - static_cast<int32_t>(prediction);
  int s = Sign(residual);
  cA_[0] += Sign(a_[0]) * s;
  cA_[1] += Sign(a_[0] - a_[1]) * s;
  cA_[2] += Sign(a_[1] - a_[2]) * s;
  cA_[3] += Sign(a_[2] - a_[3]) * s;
  // The history shifts only after adaptation, which uses the signs of the terms that made this
  // prediction.
  a_[3] = a_[2];
  a_[2] = a_[1];
  a_[1] = a_[0];
  a_[0] = a;
  return residual;
}

int32_t Predictor::Stereo(int32_t x, int32_t cross) {
  int32_t a = Emphasis(x);
  b_[4] = b_[3];
  b_[3] = b_[2];
  b_[2] = b_[1];
  b_[1] = b_[0];
  b_[0] = Deemphasize(cross, lastCross_);
  lastCross_ = cross;

  int32_t terms[5] = {b_[0], b_[0] - b_[1], b_[1] - b_[2], b_[2] - b_[3], b_[3] - b_[4]};
  int64_t pb = cB_[0] * terms[0] + cB_[1] * terms[1] + cB_[2] * terms[2] + cB_[3] * terms[3] + cB_[4] * terms[4];
  int32_t residual = Complete(a, (PredictA() + (pb >> 1)) >> 10);

  int s = Sign(residual);
  cB_[0] += Sign(terms[0]) * s;
  cB_[1] += Sign(terms[1]) * s;
  cB_[2] += Sign(terms[2]) * s;
  cB_[3] += Sign(terms[3]) * s;
  cB_[4] += Sign(terms[4]) * s;
  return residual;
}

int32_t Predictor::Mono(int32_t x) { return Complete(Emphasis(x), PredictA() >> 10); }
