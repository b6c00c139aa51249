/*
 * Probes a drive for an audio read method. Each ReadMethodTable method reads one sector into a
 * shared buffer, switching block length and density first where the table asks. A read that brings
 * back a non-zero byte picks the method; DetectReadMethodAt repeats this over several positions.
 */
#include "drive/detect.h"

#include <algorithm>

#include "drive/mmc.h"
#include "drive/read_methods.h"

namespace {

// Whether the read succeeded; *audio: with a non-zero byte in the buffer, which is not cleared
// between attempts.
bool Reads(const DriveAddress& drive, uint32_t lba, int method, std::vector<uint8_t>& sector, bool* audio) {
  if (!ReadAudioSectors(drive, lba, 1, sector.data(), kSectorBytes, method)) return false;
  *audio = std::any_of(sector.begin(), sector.end(), [](uint8_t b) { return b != 0; });
  return true;
}

}  // namespace

int DetectReadMethod(const DriveAddress& drive, uint32_t lba, ReadMethodAnswer* answered) {
  std::vector<uint8_t> sector(kSectorBytes, 0);
  ReadMethodAnswer first;
  auto gives = [&](int method, uint8_t density) {
    bool audio = false;
    if (!Reads(drive, lba, method, sector, &audio)) return false;
    // Only the first successful read is recorded, so later silent successes do not replace it.
    if (first.Method == -1) first = {method, density};
    return audio;
  };
  int found = -1;
  for (int method = 0; method < kReadMethodCount && found == -1; ++method) {
    const ReadMethod& row = ReadMethodTable[method];
    if (!row.NeedsBlockSwitch) {
      if (gives(method, 0)) found = method;
      continue;
    }
    for (uint8_t density : kDensityCodes) {
      // When no density gives audio, the drive is left at the last density tried.
      SetBlockLength(drive, row.BlockLength, density);
      if (gives(method, density)) {
        found = method;
        break;
      }
    }
  }
  if (answered) *answered = first;
  return found;
}

int DetectReadMethodAt(const DriveAddress& drive, const std::vector<uint32_t>& lbas) {
  ReadMethodAnswer silent;
  for (uint32_t lba : lbas) {
    ReadMethodAnswer answered;
    const int method = DetectReadMethod(drive, lba, &answered);
    if (method != -1) return method;
    if (silent.Method == -1) silent = answered;
  }
  // Later methods and positions may have switched the drive since this one answered, so its block
  // length and density are set again.
  if (silent.Method != -1 && ReadMethodTable[silent.Method].NeedsBlockSwitch)
    SetBlockLength(drive, ReadMethodTable[silent.Method].BlockLength, silent.Density);
  return silent.Method;
}
