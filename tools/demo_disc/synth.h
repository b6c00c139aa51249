// Deterministic synthetic music for test and demo discs: chord pads, a bass line and a plucked
// melody with envelopes, rendered as CD audio (44.1 kHz, 16-bit, stereo, little-endian).
#pragma once
#include <cstdint>
#include <cstdio>

struct MusicStyle {
  uint64_t Seed = 1;  // chooses key, tempo, progression and melody
  double Gain = 0.8;  // peak level of the loudest possible sum, 0..1
};

// Writes sectors x 2,352 bytes of one piece to out. Returns false on a write error.
bool WriteMusic(const MusicStyle& style, int sectors, std::FILE* out);
