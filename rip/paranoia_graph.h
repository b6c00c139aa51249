// The Paranoia graph of a track: a 255 x 16 RGB image in which every event of the paranoia library
// paints a vertical band at the event's place in the track. Painted on the rip thread, copied by
// the front end while the job runs, so every pixel is an atomic 0x00RRGGBB value.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

constexpr int kGraphWidth = 255;
constexpr int kGraphHeight = 16;
constexpr uint32_t kGraphBackground = 0x808080;  // the interior before any event: grey

struct ParanoiaGraph {
  std::array<std::atomic<uint32_t>, kGraphWidth * kGraphHeight> Pixels{};
  ParanoiaGraph();  // black one-pixel frame around a grey interior
  uint32_t Pixel(int x, int y) const { return Pixels[y * kGraphWidth + x].load(std::memory_order_relaxed); }
  // The last band painted (rip thread only): the library reports the same event at the same
  // place many times over, and repainting an identical band is wasted work.
  int LastX1 = -1, LastX2 = -1, LastColour = -1;
};

// Paints the band of one library event (position in 16-bit samples from the start of the disc,
// event code) into a graph: the track starts at trackStart and is trackLength sectors long, and
// the chunk being read is chunkSize sectors.
void PaintGraphBand(ParanoiaGraph& graph, long position, int event, int32_t trackStart, uint32_t trackLength,
                    uint32_t chunkSize);
