#include "codecs/acm/acm_coders.h"

#include <algorithm>

#include "codecs/acm/lav_coder.h"
#include "codecs/bladeenc_interface.h"
#include "codecs/mp3_core/mp3_stream.h"

namespace {

// Layer III through the program's MP3 streams, at a constant bitrate. The stream takes two
// channels and mixes them itself for a mono format.
class Mp3Coder : public AcmCoder {
 public:
  ~Mp3Coder() override {
    if (stream_) Mp3CloseStream(stream_);
  }
  bool Open(const WAVEFORMATEX& destination) {
    Mp3Settings settings;
    settings.mode = destination.nChannels == 1 ? BE_MP3_MODE_MONO : BE_MP3_MODE_STEREO;
    settings.bitrate = destination.nAvgBytesPerSec * 8 / 1000;
    uint32_t samples = 0;
    if (Mp3InitStream(settings, &samples, &bufferBytes_, &stream_) != BE_ERR_SUCCESSFUL) return false;
    chunkFrames_ = samples / 2;
    return true;
  }
  uint32_t BlockFrames() const override { return 1; }
  // The encoder's own bound for one call (1.25 x samples + 7200), and as much again for the flush.
  uint32_t MaxBytes(uint32_t frames) const override { return frames * 5 / 4 + 2 * 7200 + bufferBytes_; }
  bool Encode(const int16_t* pcm, uint32_t frames, bool end, std::vector<uint8_t>& out) override {
    std::vector<uint8_t> buffer(bufferBytes_);
    for (uint32_t at = 0; at < frames;) {
      const uint32_t take = std::min(chunkFrames_, frames - at);
      uint32_t written = 0;
      if (Mp3EncodeChunk(stream_, take * 2, pcm + 2 * at, buffer.data(), &written) != BE_ERR_SUCCESSFUL) return false;
      out.insert(out.end(), buffer.begin(), buffer.begin() + written);
      at += take;
    }
    if (!end) return true;
    uint32_t written = 0;
    if (Mp3DeinitStream(stream_, buffer.data(), &written, nullptr) != BE_ERR_SUCCESSFUL) return false;
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    return true;
  }

 private:
  uint32_t stream_ = 0;
  uint32_t bufferBytes_ = 0;
  uint32_t chunkFrames_ = 0;
};

// G.711 as the ITU's reference code (G.191) encodes it. libavcodec's pcm_alaw and pcm_mulaw
// encoders pick the nearest level instead and differ from the standard at 964 of the 65536 inputs.
uint8_t ToAlaw(int16_t x) {
  int ix = (x < 0 ? ~x : x) >> 4;  // 12-bit magnitude, ones' complement for negatives
  if (ix > 15) {
    int exponent = 1;
    for (; ix > 16 + 15; ix >>= 1) ++exponent;
    ix += (exponent << 4) - 16;
  }
  if (x >= 0) ix |= 0x80;
  return static_cast<uint8_t>(ix ^ 0x55);
}

uint8_t ToUlaw(int16_t x) {
  const int magnitude = std::min(((x < 0 ? ~x : x) >> 2) + 33, 0x1FFF);
  int segment = 1;
  for (int i = magnitude >> 6; i != 0; i >>= 1) ++segment;
  const int code = (8 - segment) << 4 | (0xF - ((magnitude >> segment) & 0xF));
  return static_cast<uint8_t>(x >= 0 ? code | 0x80 : code);
}

// Sample-wise formats: PCM at 16 or 8 bits (8-bit samples are unsigned: the top byte plus 128),
// A-law and mu-law.
class SampleCoder : public AcmCoder {
 public:
  SampleCoder(unsigned sourceChannels, const WAVEFORMATEX& destination)
      : from_(sourceChannels),
        to_(destination.nChannels),
        tag_(destination.wFormatTag),
        bits_(destination.wBitsPerSample) {}
  uint32_t BlockFrames() const override { return 1; }
  uint32_t MaxBytes(uint32_t frames) const override { return frames * to_ * bits_ / 8; }
  bool Encode(const int16_t* pcm, uint32_t frames, bool, std::vector<uint8_t>& out) override {
    MixChannels(pcm, frames, from_, to_, mixed_);
    for (int16_t s : mixed_) {
      const auto u = static_cast<uint16_t>(s);
      if (tag_ == WAVE_FORMAT_ALAW) {
        out.push_back(ToAlaw(s));
      } else if (tag_ == WAVE_FORMAT_MULAW) {
        out.push_back(ToUlaw(s));
      } else if (bits_ == 8) {
        out.push_back(static_cast<uint8_t>((u >> 8) ^ 0x80));
      } else {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
      }
    }
    return true;
  }

 private:
  unsigned from_, to_, tag_, bits_;
  std::vector<int16_t> mixed_;
};

}  // namespace

void MixChannels(const int16_t* pcm, uint32_t frames, unsigned from, unsigned to, std::vector<int16_t>& out) {
  out.resize(size_t(frames) * to);
  if (from == to) {
    std::copy(pcm, pcm + out.size(), out.begin());
    return;
  }
  for (uint32_t i = 0; i < frames; ++i) out[i] = static_cast<int16_t>((pcm[2 * i] + pcm[2 * i + 1]) >> 1);
}

std::unique_ptr<AcmCoder> MakeAcmCoder(const WAVEFORMATEX& source, const WAVEFORMATEX& destination) {
  switch (destination.wFormatTag) {
    case WAVE_FORMAT_PCM:
    case WAVE_FORMAT_ALAW:
    case WAVE_FORMAT_MULAW: return std::make_unique<SampleCoder>(source.nChannels, destination);
    case WAVE_FORMAT_MPEGLAYER3: {
      auto coder = std::make_unique<Mp3Coder>();
      if (!coder->Open(destination)) return nullptr;
      return coder;
    }
    default: return MakeLavCoder(source.nChannels, destination);
  }
}
