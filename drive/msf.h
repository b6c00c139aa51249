// Conversions between minute:second:frame addresses and LBAs (75 frames a second; the first 150
// frames, two seconds, lie before LBA 0).
#pragma once
#include <cstdint>

struct Msf {
  uint32_t Minute;
  uint32_t Second;
  uint32_t Frame;
  uint32_t TotalSeconds;  // (LBA + 150) / 75
};

// minute x 4500 + second x 75 + frame - 150; addresses inside the first two seconds give 0.
inline int32_t MsfToLba(uint8_t minute, uint8_t second, uint8_t frame) {
  int32_t sum = minute * 4500 + second * 75 + frame;
  return sum < 150 ? 0 : sum - 150;
}

inline Msf LbaToMsf(uint32_t lba) {
  uint32_t x = lba + 150;
  return Msf{x / 4500, (x / 75) % 60, x % 75, x / 75};
}
