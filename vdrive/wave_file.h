// The PCM data of a WAVE file as a CD image uses it: 44.1 kHz, 16-bit, stereo only.
#pragma once
#include <cstdint>
#include <string>

struct WaveData {
  uint64_t Offset = 0;  // of the first sample in the file
  uint64_t Size = 0;    // bytes of samples
};

// Finds the "data" chunk after checking the "fmt " chunk. Fails with "<path>: <reason>" when the
// file is not RIFF/WAVE PCM in CD format or its data chunk runs past the end of the file.
bool ReadWaveHeader(const std::string& path, int fd, uint64_t fileSize, WaveData* data, std::string* error);
