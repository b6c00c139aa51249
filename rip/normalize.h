// Normalisation: one gain per track that brings its peak to a share of full scale.
#pragma once
#include <cstddef>
#include <cstdint>

// The largest magnitude of the 16-bit samples in pcm (32768 for -32768), or peak if that is larger.
uint32_t ChunkPeak(const uint8_t* pcm, size_t bytes, uint32_t peak);
// The gain that brings peak to percent % of full scale (1 for a silent track). Computed in double
// precision and rounded to single precision once, at the end.
float NormalizeGain(uint32_t peak, uint32_t percent);
// Scales every 16-bit sample in place: truncated toward zero, limited to -32768..32767.
void ScaleChunk(uint8_t* pcm, size_t bytes, float gain);
