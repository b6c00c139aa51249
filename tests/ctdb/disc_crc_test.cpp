// The database's checksums: which part of each track they cover, and their values against a CRC
// computed independently over the same bytes.
#include "ctdb/disc_crc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint64_t kSector = 2352;

// Four tracks of 600, 1000, 7 and 500 sectors: the disc's checksum covers sectors 10 to 2090 (the
// tail of 17 sectors brings the 2107 down to a whole number of 10-sector strides).
const std::vector<uint32_t> kSectors = {600, 1000, 7, 500};

std::vector<uint8_t> DiscPcm() {
  std::vector<uint8_t> pcm;
  uint32_t s = 0x43544442;
  for (uint32_t i = 0; i < 2107u * 588 * 2; ++i) {
    s = s * 1664525u + 1013904223u;
    pcm.push_back(uint8_t(s >> 16));
    pcm.push_back(uint8_t(s >> 24));
  }
  return pcm;
}

TEST(CtdbCrc, SpansOfTheTracks) {
  struct Case {
    std::vector<uint32_t> sectors;
    size_t index;
    uint64_t begin, end;  // in sectors; equal: nothing
  } cases[] = {
      {kSectors, 0, 10, 600},
      {kSectors, 1, 0, 1000},
      {kSectors, 2, 0, 7},
      {kSectors, 3, 0, 483},
      {{30}, 0, 10, 20},
      {{39}, 0, 10, 20},
      {{20}, 0, 0, 0},
      {{19}, 0, 0, 0},
      {{5, 100}, 0, 0, 0},  // a first track inside
                            // the head
      {{5, 100}, 1, 5, 85},
      {kSectors, 4, 0, 0},
  };
  for (const Case& c : cases) {
    const CtdbSpan span = CtdbTrackSpan(c.sectors, c.index);
    SCOPED_TRACE(testing::Message() << c.sectors.size() << " tracks, track " << c.index);
    if (c.begin == c.end) {
      EXPECT_LE(span.End, span.Begin);
    } else {
      EXPECT_EQ(span.Begin, c.begin * kSector);
      EXPECT_EQ(span.End, c.end * kSector);
    }
  }
}

// The CRC-32 check value of the catalogue of parametrised CRCs ("123456789" -> CBF43926) pins the
// algorithm; the disc and track values were computed in Python with zlib.crc32 over the covered
// bytes of the same generated PCM.
TEST(CtdbCrc, ValuesAgainstAnIndependentComputation) {
  CtdbTrackCrc check(CtdbSpan{0, 9});
  check.Add(reinterpret_cast<const uint8_t*>("123456789"), 9);
  EXPECT_EQ(check.Crc(), 0xCBF43926u);

  const std::vector<uint8_t> pcm = DiscPcm();
  const uint32_t expected[] = {0x14d0c353, 0xf43684e3, 0x8eae0be4, 0xaeda586c};
  std::vector<uint32_t> crcs;
  uint64_t start = 0;
  for (size_t i = 0; i < kSectors.size(); ++i) {
    CtdbTrackCrc track(CtdbTrackSpan(kSectors, i));
    // Pieces of odd sizes, as a reader's chunks may fall.
    const uint64_t bytes = kSectors[i] * kSector;
    for (uint64_t at = 0; at < bytes;) {
      const uint64_t piece = std::min<uint64_t>(bytes - at, 7777);
      track.Add(pcm.data() + start + at, piece);
      at += piece;
    }
    EXPECT_EQ(track.Crc(), expected[i]) << "track " << i;
    crcs.push_back(track.Crc());
    start += bytes;
  }
  EXPECT_EQ(CtdbDiscCrc(crcs, kSectors), 0x0be0aceau);
}

}  // namespace
