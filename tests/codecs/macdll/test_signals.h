// Interleaved 16-bit test signals, the same on every run.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// A small deterministic generator of full-range 16-bit values.
class Noise {
 public:
  int16_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int16_t>(state_ >> 16);
  }

 private:
  uint32_t state_ = 12345;
};

// Something like music: a few harmonics of a melody that changes note every quarter second, under
// an envelope, a little noise, and the two channels mixed differently.
inline std::vector<int16_t> Music(size_t blocks, int channels) {
  static const double kNotes[] = {220.0, 261.6, 329.6, 392.0, 293.7, 246.9};
  std::vector<int16_t> pcm(blocks * channels);
  Noise noise;
  for (size_t i = 0; i < blocks; ++i) {
    double t = i / 44100.0, f = kNotes[(i / 11025) % 6], envelope = 0.3 + 0.7 * std::exp(-3.0 * std::fmod(t, 0.25));
    double tone = 0;
    for (int h = 1; h <= 5; ++h) tone += std::sin(2 * M_PI * f * h * t) / h;
    double bass = std::sin(2 * M_PI * 55.0 * t);
    for (int c = 0; c < channels; ++c) {
      double v = 9000 * envelope * tone + (c ? 4000 : 6000) * bass + noise.Next() / 64.0;
      pcm[i * channels + c] = static_cast<int16_t>(std::lround(v));
    }
  }
  return pcm;
}
