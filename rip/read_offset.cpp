#include "rip/read_offset.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "drive/read_methods.h"

namespace {

constexpr int32_t kSectorSamples = 588;
constexpr size_t kSampleBytes = 4;

// Floor division, also for the negative offsets of drives that read late.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

OffsetReader::OffsetReader(ChunkReadFunction read, int32_t offset, int32_t discEnd)
    : read_(std::move(read)), offset_(offset), discEnd_(discEnd) {}

bool OffsetReader::ReadPart(int32_t lba, uint32_t count, uint8_t* out) {
  if (count == 0) return true;
  const bool outside = lba < 0 || lba >= discEnd_;
  if (!outside) return read_(lba, count, out);
  // Beyond the edges the disc holds silence; a drive that cannot go there gives nothing.
  if (read_(lba, count, out)) {
    overread_ += uint64_t(count) * kSectorSamples;
  } else {
    std::memset(out, 0, size_t(count) * kSectorBytes);
    silenced_ += uint64_t(count) * kSectorSamples;
  }
  return true;
}

bool OffsetReader::Read(int32_t lba, uint32_t count, uint8_t* out) {
  if (offset_ == 0) return read_(lba, count, out);
  const int32_t sectorShift = FloorDiv(offset_, kSectorSamples);
  const size_t skip = size_t(offset_ - sectorShift * kSectorSamples) * kSampleBytes;  // 0 to 587 samples
  const uint32_t sectors = count + (skip ? 1 : 0);
  const int32_t first = lba + sectorShift;
  wide_.resize(size_t(sectors) * kSectorBytes);
  // Three runs: before the disc, on it, past its end; each read as the drive allows.
  const int32_t last = first + int32_t(sectors);
  const int32_t runs[4] = {first, std::clamp(0, first, last), std::clamp(discEnd_, std::clamp(0, first, last), last),
                           last};
  uint8_t* at = wide_.data();
  for (int r = 0; r < 3; ++r) {
    const uint32_t n = uint32_t(runs[r + 1] - runs[r]);
    if (!ReadPart(runs[r], n, at)) return false;
    at += size_t(n) * kSectorBytes;
  }
  std::memcpy(out, wide_.data() + skip, size_t(count) * kSectorBytes);
  return true;
}
