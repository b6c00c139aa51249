// The coders behind the ACM drivers' formats: each turns 16-bit PCM at 44100 Hz into one
// destination format.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "codecs/acm/msacm.h"

class AcmCoder {
 public:
  virtual ~AcmCoder() = default;
  // Source frames that make one destination block; a conversion takes whole blocks only, except
  // the last.
  virtual uint32_t BlockFrames() const = 0;
  // The most destination bytes a conversion of `frames` source frames can give, flush included.
  virtual uint32_t MaxBytes(uint32_t frames) const = 0;
  // Encodes `frames` frames of interleaved PCM in the source's channel count (whole blocks unless
  // `end`) and appends the result. `end` completes the last block with silence and flushes the
  // coder; nothing may follow it. False on a coder error.
  virtual bool Encode(const int16_t* pcm, uint32_t frames, bool end, std::vector<uint8_t>& out) = 0;
};

// The coder from the source format (16-bit PCM, 44100 Hz) into the destination, or null when it
// cannot be made.
std::unique_ptr<AcmCoder> MakeAcmCoder(const WAVEFORMATEX& source, const WAVEFORMATEX& destination);

// Interleaved PCM of `from` channels as `to` channels (to <= from): mono is the rounded-down mean.
void MixChannels(const int16_t* pcm, uint32_t frames, unsigned from, unsigned to, std::vector<int16_t>& out);
