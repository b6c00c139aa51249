#include "codecs/macdll/frame_encoder.h"

#include <zlib.h>

#include "codecs/macdll/nn_filter.h"
#include "codecs/macdll/predictor.h"
#include "codecs/macdll/range_coder.h"
#include "codecs/macdll/value_coder.h"

namespace {

// The NN filters of a level in the order the encoder runs them (the decoder undoes them from
// the last to the first).
struct FilterSpec {
  int order, shift;
};
struct Level {
  int level;
  uint32_t blocksPerFrame;
  std::vector<FilterSpec> filters;
};
const std::vector<Level>& Levels() {
  static const std::vector<Level> levels = {
      {1000, 73728, {}},
      {2000, 73728, {{16, 11}}},
      {3000, 73728, {{64, 11}}},
      {4000, 294912, {{256, 13}, {32, 10}}},
      {5000, 1179648, {{1280, 15}, {256, 13}, {16, 11}}},
  };
  return levels;
}

const Level* FindLevel(int level) {
  for (const Level& l : Levels())
    if (l.level == level) return &l;
  return nullptr;
}

// Frame flags, in a word behind the CRC when any is set.
constexpr uint32_t kFlagsPresent = 0x80000000u;
constexpr uint32_t kRightSilent = 1;   // both channels are still coded
constexpr uint32_t kSilence = 7;       // nothing is coded
constexpr uint32_t kPseudoStereo = 4;  // L == R: only L is coded, with the mono predictor

// One coded channel: predictor, NN filters and residual coder, fresh for every frame.
class Channel {
 public:
  explicit Channel(const Level& level) {
    for (const FilterSpec& f : level.filters) filters_.emplace_back(f.order, f.shift);
  }
  Predictor predictor;
  void Code(RangeEncoder& coder, int32_t residual) {
    for (NnFilter& f : filters_) residual = f.Compress(residual);
    values_.Code(coder, residual);
  }

 private:
  std::vector<NnFilter> filters_;
  ValueCoder values_;
};

int32_t Sample(const uint8_t* pcm, size_t index) {
  return static_cast<int16_t>(pcm[2 * index] | pcm[2 * index + 1] << 8);
}

uint32_t StereoFlags(const uint8_t* pcm, size_t blocks) {
  bool leftSilent = true, rightSilent = true, same = true;
  for (size_t i = 0; i < blocks; ++i) {
    int32_t l = Sample(pcm, 2 * i), r = Sample(pcm, 2 * i + 1);
    leftSilent &= l == 0;
    rightSilent &= r == 0;
    same &= l == r;
  }
  if (leftSilent && rightSilent) return kSilence;
  if (same) return kPseudoStereo;
  return rightSilent ? kRightSilent : 0;
}

// Predicts, filters and codes the blocks: only the first channel when oneChannel, otherwise
// mid and side.
void CodeResiduals(RangeEncoder& coder, const Level& spec, const uint8_t* pcm, size_t blocks, bool oneChannel,
                   int channels) {
  if (oneChannel) {
    Channel mono(spec);
    for (size_t i = 0; i < blocks; ++i) mono.Code(coder, mono.predictor.Mono(Sample(pcm, i * channels)));
    return;
  }
  // Y = R - L, X = L + Y / 2 (truncating, as the decoder undoes it).
  Channel y(spec), x(spec);
  int32_t lastX = 0;
  for (size_t i = 0; i < blocks; ++i) {
    int32_t l = Sample(pcm, 2 * i), r = Sample(pcm, 2 * i + 1);
    int32_t side = r - l, mid = l + side / 2;
    int32_t eY = y.predictor.Stereo(side, lastX);
    int32_t eX = x.predictor.Stereo(mid, side);
    lastX = mid;
    y.Code(coder, eY);
    x.Code(coder, eX);
  }
}

void PushWord(std::vector<uint8_t>& out, uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

}  // namespace

bool IsCompressionLevel(int level) { return FindLevel(level) != nullptr; }

uint32_t BlocksPerFrame(int level) {
  const Level* l = FindLevel(level);
  return l ? l->blocksPerFrame : 0;
}

void EncodeFrame(const uint8_t* pcm, size_t blocks, int channels, int level, std::vector<uint8_t>& out) {
  const Level& spec = *FindLevel(level);
  size_t bytes = blocks * channels * 2;
  uint32_t crc = static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), pcm, bytes));
  uint32_t flags = channels == 2 ? StereoFlags(pcm, blocks) : 0;
  PushWord(out, crc >> 1 | (flags ? kFlagsPresent : 0));
  if (flags) PushWord(out, flags);

  // A silent frame codes nothing, but the decoder still reads a started and flushed coder.
  RangeEncoder coder(out);
  if (flags != kSilence) CodeResiduals(coder, spec, pcm, blocks, channels == 1 || flags == kPseudoStereo, channels);
  coder.Finish();
}
