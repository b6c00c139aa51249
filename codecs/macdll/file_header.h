// The fixed parts of a file: descriptor, header block and the stored WAV header.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct ApeStream {
  uint16_t channels;
  uint32_t sampleRate;
  uint16_t level;
  uint32_t blocksPerFrame;
};

constexpr uint32_t kDescriptorBytes = 52;
constexpr uint32_t kHeaderBlockBytes = 24;
constexpr uint32_t kWavHeaderBytes = 44;

// Where the first frame starts in a file of `frames` frames (one seek entry each).
inline uint64_t FirstFrameOffset(uint64_t frames) {
  return kDescriptorBytes + kHeaderBlockBytes + 4 * frames + kWavHeaderBytes;
}

std::vector<uint8_t> HeaderBlock(const ApeStream& stream, uint32_t frames, uint32_t finalBlocks);

// The canonical RIFF header of dataBytes of the stream's PCM.
std::vector<uint8_t> WavHeader(const ApeStream& stream, uint32_t dataBytes);

std::vector<uint8_t> Descriptor(uint32_t frames, uint32_t audioBytes, const std::array<uint8_t, 16>& md5);
