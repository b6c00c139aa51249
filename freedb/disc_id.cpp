/*
 * Computes the freedb disc id from an MSF TOC, together with the per-track seconds and frame
 * offsets it is built from.
 */
#include "freedb/disc_id.h"

#include <cstdio>

int MsfSeconds(const Toc& msfToc, int i) {
  const uint8_t* d = msfToc.Descriptor(i);
  return d[5] * 60 + d[6];
}

int MsfFrameOffset(const Toc& msfToc, int i) { return MsfSeconds(msfToc, i) * 75 + msfToc.Descriptor(i)[7]; }

namespace {

int DigitSum(int n) {
  int sum = 0;
  for (; n > 0; n /= 10) sum += n % 10;
  return sum;
}

}  // namespace

uint32_t FreedbDiscId(const Toc& msfToc) {
  const int n = msfToc.TrackCount();
  uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += static_cast<uint32_t>(DigitSum(MsfSeconds(msfToc, i)));
  const uint32_t length = static_cast<uint32_t>(MsfSeconds(msfToc, n) - MsfSeconds(msfToc, 0));
  // For example, 12 tracks with digit sum 515 and length 2940 seconds give 5 << 24 | 2940 << 8 |
  // 12 = 0x050B7C0C. Descriptor n is the one after the last track.
  return ((sum % 255) << 24) | (length << 8) | static_cast<uint32_t>(n);
}

std::string FreedbDiscIdText(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", id);
  return text;
}
