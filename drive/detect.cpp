#include "drive/detect.h"

#include <algorithm>
#include <vector>

#include "drive/mmc.h"
#include "drive/read_methods.h"

namespace {

// The buffer is not cleared between attempts: data left by an earlier read counts as audio too.
bool ReadsAudio(const DriveAddress& drive, uint32_t lba, int method, std::vector<uint8_t>& sector) {
  if (!ReadAudioSectors(drive, lba, 1, sector.data(), kSectorBytes, method)) return false;
  return std::any_of(sector.begin(), sector.end(), [](uint8_t b) { return b != 0; });
}

}  // namespace

int DetectReadMethod(const DriveAddress& drive, uint32_t lba) {
  std::vector<uint8_t> sector(kSectorBytes, 0);
  for (int method = 0; method < kReadMethodCount; ++method) {
    const ReadMethod& row = ReadMethodTable[method];
    if (!row.NeedsBlockSwitch) {
      if (ReadsAudio(drive, lba, method, sector)) return method;
      continue;
    }
    for (uint8_t density : kDensityCodes) {
      SetBlockLength(drive, row.BlockLength, density);
      if (ReadsAudio(drive, lba, method, sector)) return method;
    }
  }
  return -1;
}
