// The adaptive predictor every level runs first, per channel: a first-order de-emphasis of the
// channel itself, then a sign-sign adaptive filter over its own past (A) and, in stereo, over the
// other channel (B).
#pragma once
#include <cstdint>

class Predictor {
 public:
  // The residual of the next value x of this channel. cross is the other channel's value the
  // decoder knows at this point: for the side channel the previous mid value, for the mid
  // channel the side value of the same block.
  int32_t Stereo(int32_t x, int32_t cross);
  // The residual of x in a frame with one coded channel (no B part).
  int32_t Mono(int32_t x);

 private:
  // x after de-emphasis; remembers x.
  int32_t Emphasis(int32_t x);
  // The A terms' part of the prediction, before scaling.
  int64_t PredictA() const;
  // The residual of a against prediction; adapts the A coefficients and moves a into the past.
  int32_t Complete(int32_t a, int64_t prediction);

  int32_t lastX_ = 0, lastCross_ = 0;
  int32_t a_[4] = {};  // a(n-1) .. a(n-4): the own channel after de-emphasis
  int32_t b_[5] = {};  // b(n) .. b(n-4): the cross channel after de-emphasis
  int64_t cA_[4] = {360, 317, -109, 98};
  int64_t cB_[5] = {};
};
