// Compresses one frame: whole blocks of 16-bit PCM in, the frame's bytes out (its CRC word,
// flags and range-coded residuals) in the order the decoder reads them, before the file's word
// swap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// True for the compression levels this encoder writes (1000 to 5000 in steps of 1000).
bool IsCompressionLevel(int level);

// The frame length the level's files use, in blocks (one sample of every channel).
uint32_t BlocksPerFrame(int level);

// Appends the frame of `blocks` blocks of interleaved little-endian PCM with `channels` (1 or 2)
// channels to out.
void EncodeFrame(const uint8_t* pcm, size_t blocks, int channels, int level, std::vector<uint8_t>& out);
