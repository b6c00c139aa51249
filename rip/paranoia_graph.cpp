#include "rip/paranoia_graph.h"

namespace {

struct Ramp {
  uint8_t Start[3];  // red, green, blue at the band's edges; every channel rises to 255 mid-band
};
const Ramp kRamps[] = {
    {{63, 63, 63}},   // 0 read
    {{0, 127, 0}},    // 1 verify
    {{127, 0, 0}},    // 2 skip
    {{127, 0, 127}},  // 3 fixup dropped / duped
    {{0, 127, 127}},  // 4 read error
    {{0, 0, 127}},    // 5 fixup edge
    {{63, 63, 127}},  // 6 fixup atom
};

int ColourIndex(int event) {
  switch (event) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 6;
    case 6: return 2;
    case 10:
    case 11: return 3;
    case 12: return 4;
    default: return 0;
  }
}

// The colour of row y (1..14) of a band: brightest in row 7, darkest in rows 1 and 14.
uint32_t RowColour(const Ramp& ramp, int y) {
  const int steps = y <= 6 ? y - 1 : y == 7 ? 7 : 14 - y;
  uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) {
    const int32_t start = ramp.Start[c] << 16;
    const int32_t step = ((255 - ramp.Start[c]) << 16) / 8;  // 16.16 fixed point, truncated
    rgb = rgb << 8 | static_cast<uint32_t>((start + steps * step) >> 16);
  }
  return rgb;
}

}  // namespace

ParanoiaGraph::ParanoiaGraph() {
  for (int y = 0; y < kGraphHeight; ++y)
    for (int x = 0; x < kGraphWidth; ++x) {
      const bool frame = x == 0 || y == 0 || x == kGraphWidth - 1 || y == kGraphHeight - 1;
      Pixels[y * kGraphWidth + x].store(frame ? 0 : kGraphBackground, std::memory_order_relaxed);
    }
}

void PaintGraphBand(ParanoiaGraph& graph, long position, int event, int32_t trackStart, uint32_t trackLength,
                    uint32_t chunkSize) {
  if (trackLength == 0) return;
  const long sector = position / 1176;
  const float length = static_cast<float>(trackLength);
  int x1 = static_cast<int>(253.0f * static_cast<float>(sector - trackStart) / length + 1.0f);
  int x2 = static_cast<int>(static_cast<float>(x1) + 253.0f * static_cast<float>(chunkSize) / length + 1.0f);
  // The library reads a little around the track; such events stay inside the frame.
  if (x1 < 1) x1 = 1;
  if (x2 > 254) x2 = 254;
  const int colourIndex = ColourIndex(event);
  if (x1 == graph.LastX1 && x2 == graph.LastX2 && colourIndex == graph.LastColour) return;
  graph.LastX1 = x1;
  graph.LastX2 = x2;
  graph.LastColour = colourIndex;
  const Ramp& ramp = kRamps[colourIndex];
  for (int y = 1; y <= 14; ++y) {
    const uint32_t colour = RowColour(ramp, y);
    for (int x = x1; x < x2; ++x) graph.Pixels[y * kGraphWidth + x].store(colour, std::memory_order_relaxed);
  }
}
