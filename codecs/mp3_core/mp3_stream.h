// MP3 streams over libmp3lame, shared by libbladeenc.so and liblame_enc.so: each library turns its
// configuration record into Mp3Settings and hands its entry points' calls to these functions.
#pragma once
#include <lame/lame.h>

#include <cstdint>
#include <vector>

struct Mp3Settings {
  uint32_t sampleRate = 44100;
  uint32_t resampleRate = 0;  // 0: the encoder chooses
  int mode = 0;               // BE_MP3_MODE_*
  vbr_mode vbr = vbr_off;
  uint32_t bitrate = 128;   // constant bitrate, or the minimum (0: none) otherwise
  uint32_t maxBitrate = 0;  // 0: none; ignored in constant mode
  int vbrQuality = 0;
  uint32_t abrKbps = 0;
  bool privateBit = false;
  bool crc = false;
  bool copyright = false;
  bool original = false;
  bool writeVbrHeader = false;
  bool noReservoir = false;
  bool strictIso = false;
  int quality = -1;  // -1: the encoder's default
  int emphasis = 0;
};

// The entry points' work; each returns a BE_ERR_* code.
uint32_t Mp3InitStream(const Mp3Settings& settings, uint32_t* samples, uint32_t* bufferBytes, uint32_t* stream);
uint32_t Mp3EncodeChunk(uint32_t stream, uint32_t count, const int16_t* pcm, uint8_t* output, uint32_t* written);
// Flushes the encoder. When the stream reserved a VBR header frame, *headerFrame receives the
// finished frame (empty otherwise); headerFrame may be null when the caller has no use for it.
uint32_t Mp3DeinitStream(uint32_t stream, uint8_t* output, uint32_t* written, std::vector<uint8_t>* headerFrame);
uint32_t Mp3CloseStream(uint32_t stream);
