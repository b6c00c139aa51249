// The pure figures of a rip: normalisation, progress estimates, status text, the Paranoia graph.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rip/normalize.h"
#include "rip/paranoia_graph.h"
#include "rip/progress.h"

namespace {

std::vector<uint8_t> Samples(const std::vector<int16_t>& values) {
  std::vector<uint8_t> pcm;
  for (int16_t v : values) {
    pcm.push_back(uint8_t(v));
    pcm.push_back(uint8_t(uint16_t(v) >> 8));
  }
  return pcm;
}

std::vector<int16_t> Values(const std::vector<uint8_t>& pcm) {
  std::vector<int16_t> v;
  for (size_t i = 0; i < pcm.size(); i += 2) v.push_back(int16_t(pcm[i] | pcm[i + 1] << 8));
  return v;
}

}  // namespace

TEST(Normalize, GainInSinglePrecisionThenTruncateAndClip) {
  struct Case {
    uint32_t percent, peak;
    float gain;
    std::vector<int16_t> in, out;
  };
  const Case cases[] = {
      {95, 16384, 1.89999998f, {10000, -16384, 1, -1}, {18999, -31129, 1, -1}},
      {100, 16384, 2.0f, {16384, -16384, 16383}, {32767, -32768, 32766}},
      {95, 32000, 0.97280002f, {32000, -32000, 100}, {31129, -31129, 97}},
      {0, 1000, 0.0f, {1000, -1000, 32767}, {0, 0, 0}},
      {95, 0, 1.0f, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    const float gain = NormalizeGain(c.peak, c.percent);
    EXPECT_EQ(gain, c.gain);
    std::vector<uint8_t> pcm = Samples(c.in);
    ScaleChunk(pcm.data(), pcm.size(), gain);
    EXPECT_EQ(Values(pcm), c.out);
  }
}

TEST(Normalize, PeakCountsMinus32768AsFullScale) {
  std::vector<uint8_t> pcm = Samples({100, -200, 150});
  EXPECT_EQ(ChunkPeak(pcm.data(), pcm.size(), 0), 200u);
  EXPECT_EQ(ChunkPeak(pcm.data(), pcm.size(), 300), 300u);
  pcm = Samples({5, -32768});
  EXPECT_EQ(ChunkPeak(pcm.data(), pcm.size(), 0), 32768u);
}

TEST(Progress, EstimatesAsTheDialogShowsThem) {
  struct Case {
    uint32_t elapsed, total, done;
    uint32_t h, m, s, speed, rate;
  };
  const Case cases[] = {
      {30000, 6000, 1500, 0, 1, 29, 66, 117},  // 119,920 ms estimated in all
      {60000, 6000, 6000, 0, 0, 0, 133, 235},  // at the end: nothing remains
      {1000, 100000, 0, 27, 46, 39, 0, 0},     // nothing read yet
      {0, 6000, 0, 0, 0, 0, 0, 0},             // no time elapsed: no rate
      {60000, 2 * 60 * 60 * 75 + 75, 4500, 1, 58, 59, 100, 176},
      {10000, 100000, 16500, 0, 0, 50, 2200, 3880},  // 22.00x is 3880 KB/s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    // The tick counter wraps; elapsed time is taken modulo 2^32.
    const ProgressEstimate e = EstimateProgress(0xFFFFFF00u, c.total, c.done, 0xFFFFFF00u + c.elapsed);
    EXPECT_EQ(e.Hours, c.h);
    EXPECT_EQ(e.Minutes, c.m);
    EXPECT_EQ(e.Seconds, c.s);
    EXPECT_EQ(e.SpeedHundredths, c.speed);
    EXPECT_EQ(e.ReadRate, c.rate);
    // The speed is the rate over 176.4 bytes per millisecond, to within the rounding of both.
    EXPECT_NEAR(e.SpeedHundredths, e.ReadRate * 100 / 176.4, 1.0);
  }
}

TEST(Progress, TrackStatusText) {
  RipCounters c;
  c.TrackStart = 1000;
  c.TrackLength = 6000;
  c.TrackPosition = 1500;
  c.TrackBytesWritten = 1500 * 2352 + 44;
  EXPECT_EQ(FormatTrackStatus(c, 31000), "3445 KB read/3445 KB written 0.66x (117 KB/s)");
  EXPECT_EQ(Percent(1500, 6000), 25u);
  EXPECT_EQ(Percent(5, 0), 0u);
}

TEST(ParanoiaGraph, BandsByEventWithinTheFrame) {
  ParanoiaGraph g;
  EXPECT_EQ(g.Pixel(0, 0), 0u);
  EXPECT_EQ(g.Pixel(254, 15), 0u);
  EXPECT_EQ(g.Pixel(100, 8), kGraphBackground);
  // A read error at sector 1000 of a 10,000-sector track starting at 150, chunk 40.
  PaintGraphBand(g, (150 + 1000) * 1176L, 12, 150, 10000, 40);
  const int x1 = int(253.0f * 1000 / 10000 + 1);  // 26
  EXPECT_EQ(g.Pixel(x1 - 1, 7), kGraphBackground);
  EXPECT_EQ(g.Pixel(x1, 7), 0xDFEFEFu);  // brightest mid-band: start + 7 steps of (255 - start) / 8
  EXPECT_EQ(g.Pixel(x1, 4), 0x5FAFAFu);  // start + 3 steps
  EXPECT_EQ(g.Pixel(x1, 1), 0x007F7Fu);  // cyan at the edges
  EXPECT_EQ(g.Pixel(x1, 14), 0x007F7Fu);
  EXPECT_EQ(g.Pixel(x1, 0), 0u);             // the frame stays
  EXPECT_EQ(g.Pixel(x1 + 1, 7), 0xDFEFEFu);  // x2 = trunc(26 + 1.012 + 1) = 28
  EXPECT_EQ(g.Pixel(x1 + 2, 7), kGraphBackground);
  // Events around the track (the library reads a little beyond it) never paint over the frame or
  // outside the image.
  PaintGraphBand(g, (150 - 1) * 1176L, 0, 150, 10000, 40);
  PaintGraphBand(g, (150 - 5000) * 1176L, 0, 150, 10000, 40);
  PaintGraphBand(g, (150 + 9999) * 1176L, 1, 150, 10000, 40);
  PaintGraphBand(g, (150 + 20000) * 1176L, 1, 150, 10000, 40);
  EXPECT_EQ(g.Pixel(0, 7), 0u);
  EXPECT_EQ(g.Pixel(1, 7), 0xE7E7E7u);
  EXPECT_EQ(g.Pixel(2, 7), kGraphBackground);
  EXPECT_EQ(g.Pixel(254, 7), 0u);
  EXPECT_EQ(g.Pixel(253, 7), 0xDFEFDFu);
}
