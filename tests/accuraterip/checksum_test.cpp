// AccurateRip v1, v2 and frame-450 checksums against the note's vectors.
#include <gtest/gtest.h>

#include <vector>

#include "accuraterip/track_checksum.h"
#include "tests/accuraterip/ar_fixture.h"

namespace {

struct Sums {
  uint32_t v1, v2;
  bool hasFrame450;
  uint32_t frame450;
  bool operator==(const Sums&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sums& s) {
  return out << std::hex << s.v1 << " " << s.v2 << " f450 " << (s.hasFrame450 ? s.frame450 : 0xdeadu);
}

// Feeds the PCM in pieces of `piece` bytes, as a rip hands over its chunks.
Sums Checksum(const uint8_t* pcm, uint32_t samples, bool first, bool last, size_t piece = 2352 * 40) {
  ArTrackChecksum sum(samples, first, last);
  const size_t bytes = size_t(samples) * 4;
  for (size_t at = 0; at < bytes; at += piece) sum.Add(pcm + at, std::min(piece, bytes - at));
  Sums s{sum.V1(), sum.V2(), false, 0};
  s.hasFrame450 = sum.Frame450(&s.frame450);
  return s;
}

// Track i of the synthetic disc read with a residual shift of `shift` samples (zeros off the disc).
std::vector<uint8_t> Shifted(const std::vector<uint8_t>& disc, int track, int shift) {
  const int64_t start = int64_t(kSyntheticTracks[size_t(track)].Start) * 588;
  const int64_t end =
      track + 1 < 4 ? int64_t(kSyntheticTracks[size_t(track) + 1].Start) * 588 : kSyntheticLeadOut * 588;
  std::vector<uint8_t> out(size_t(end - start) * 4, 0);
  for (int64_t i = 0; i < end - start; ++i) {
    const int64_t from = start + i + shift;
    if (from >= 0 && from < int64_t(disc.size() / 4)) std::copy_n(disc.begin() + from * 4, 4, out.begin() + i * 4);
  }
  return out;
}

}  // namespace

TEST(AccurateRipChecksums, SyntheticDiscTracksInEveryRoleAndShift) {
  const std::vector<uint8_t> disc = SyntheticDiscPcm();
  struct Case {
    int track, shift;
    Sums expected;
  } cases[] = {
      {0, 0, {0x1cdac870, 0x5c6fd0d3, true, 0xf784a6ad}},  // first: skips its first 2939 samples
      {1, 0, {0xe9dcd718, 0x0a4af1eb, true, 0xcd0ce3a9}},
      {2, 0, {0x9508ff76, 0x9548eb69, false, 0}},          // 7 sectors: no sector 450
      {3, 0, {0x6efd678a, 0x5af79b30, true, 0x3841f644}},  // last: skips its final 2940
      {0, 6, {0x9c2e95cd, 0xdbc85239, true, 0xd56e4d4e}},
      {3, 6, {0x6a4b49d9, 0x564402c7, true, 0xf59f7725}},
      {0, -6, {0xd0d83c92, 0x1068a954, true, 0xe8953002}},
      {2, -6, {0x44ca762a, 0x450a6b54, false, 0}},
      {1, 1000, {0x85c82ef8, 0xa6a2e87f, true, 0xf8c84a7d}},
      {3, 1000, {0x8a0f4d56, 0x75de0510, true, 0xca172ebe}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> pcm = Shifted(disc, c.track, c.shift);
    EXPECT_EQ(Checksum(pcm.data(), uint32_t(pcm.size() / 4), c.track == 0, c.track == 3), c.expected)
        << "track " << c.track + 1 << " shift " << c.shift;
  }
  // The 7-sector track in edge roles; and its first 3 sectors as a last track shorter than the skip.
  const std::vector<uint8_t> t3 = Shifted(disc, 2, 0);
  EXPECT_EQ(Checksum(t3.data(), 4116, true, false, 588), (Sums{0xfe3f112c, 0xfe5e68d5, false, 0}));
  EXPECT_EQ(Checksum(t3.data(), 4116, false, true, 4), (Sums{0x5c627c3e, 0x5c67c3d8, false, 0}));
  EXPECT_EQ(Checksum(t3.data(), 4116, true, true), (Sums{0, 0, false, 0}));
  EXPECT_EQ(Checksum(t3.data(), 1764, false, true), (Sums{0xea6d36e5, 0xea79528e, false, 0}));
  const std::vector<uint8_t> t2 = Shifted(disc, 1, 0);
  EXPECT_EQ(Checksum(t2.data(), 588000, true, false).v1, 0x475a50e7u);
}

TEST(AccurateRipChecksums, AnalyticVectors) {
  std::vector<uint8_t> ramp(5880 * 4);
  for (uint32_t k = 1; k <= 5880; ++k)
    for (int b = 0; b < 4; ++b) ramp[(k - 1) * 4 + b] = uint8_t(k >> (8 * b));
  const struct {
    bool first, last;
    uint32_t v1;
  } roles[] = {
      {true, true, 0x0083e410}, {true, false, 0xcf8d18d2}, {false, false, 0xc83035f4}, {false, true, 0xf9270132}};
  for (const auto& r : roles) {
    const Sums s = Checksum(ramp.data(), 5880, r.first, r.last);
    EXPECT_EQ(s.v1, r.v1) << r.first << r.last;
    EXPECT_EQ(s.v2, r.v1) << "small products have no high half";
  }
  const std::vector<uint8_t> ones(588 * 4, 0xff);
  EXPECT_EQ(Checksum(ones.data(), 588, false, false), (Sums{0xfffd5b92, 0xfffffdb4, false, 0}));
  // v1 loses the right channel where the position is 65536; v2 keeps it.
  std::vector<uint8_t> vanish(65856 * 4, 0);
  vanish[65535 * 4 + 2] = 0x34;
  vanish[65535 * 4 + 3] = 0x12;
  EXPECT_EQ(Checksum(vanish.data(), 65856, false, false), (Sums{0, 0x1234, false, 0}));
}
