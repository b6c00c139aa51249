/*
 * Normalisation works on little-endian 16-bit PCM. ChunkPeak is called chunk by chunk to find a
 * track's peak, NormalizeGain turns that peak into one gain, and ScaleChunk applies the gain in
 * place.
 */
#include "rip/normalize.h"

namespace {
int16_t Sample(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
}  // namespace

uint32_t ChunkPeak(const uint8_t* pcm, size_t bytes, uint32_t peak) {
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    int32_t s = Sample(pcm + i);
    // -(-32768) fits in int32_t, so that sample counts as 32768.
    uint32_t magnitude = static_cast<uint32_t>(s < 0 ? -s : s);
    if (magnitude > peak) peak = magnitude;
  }
  return peak;
}

float NormalizeGain(uint32_t peak, uint32_t percent) {
  if (peak == 0) return 1.0f;
  // With percent 98 the target is 32112.64; a peak of 16056 gives a gain of 2.0.
  double target = static_cast<double>(static_cast<float>(percent)) / 100.0 * 32768.0;
  return static_cast<float>(target / peak);
}

void ScaleChunk(uint8_t* pcm, size_t bytes, float gain) {
  const double g = gain;
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    double x = Sample(pcm + i) * g;
    int32_t v = x >= 32767.0 ? 32767 : x <= -32768.0 ? -32768 : static_cast<int32_t>(x);
    uint16_t u = static_cast<uint16_t>(v);
    pcm[i] = uint8_t(u);
    pcm[i + 1] = uint8_t(u >> 8);
  }
}
