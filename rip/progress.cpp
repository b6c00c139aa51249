/*
 * Turns the counters a rip thread publishes into the numbers and status line a front end shows:
 * TickCount gives the 32-bit millisecond stamps, EstimateProgress derives remaining time, speed
 * and rate from a start stamp and sector counts, and FormatTrackStatus applies it to the current
 * track.
 */
#include "rip/progress.h"

#include <chrono>

#include "i18n/format_text.h"
#include "i18n/text.h"

uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ProgressEstimate EstimateProgress(uint32_t start, uint32_t total, uint32_t done, uint32_t now) {
  ProgressEstimate e;
  // Unsigned subtraction keeps elapsed right across one wrap of the tick counter.
  const uint32_t elapsed = now - start;
  // Single precision, as the figures on screen have always been computed.
  const float estimate = static_cast<float>(elapsed) / static_cast<float>(done + 1ull) * static_cast<float>(total);
  // done + 1 avoids a division by zero before the first sector; 10000 ms elapsed for 999 of 4000
  // sectors estimates 40000 ms in all, leaving 30 s.
  const uint64_t totalMs = estimate >= 4294967295.0f ? UINT32_MAX : static_cast<uint64_t>(estimate);
  const uint64_t remaining = totalMs > elapsed ? totalMs - elapsed : 0;
  const uint64_t r = remaining / 1000;
  e.Seconds = static_cast<uint32_t>(r % 60);
  e.Hours = static_cast<uint32_t>(r / 60 / 60);
  e.Minutes = static_cast<uint32_t>(r / 60 % 60);
  // Speed and rate from the same sectors and milliseconds, so that the speed is the rate over
  // 176.4 bytes per millisecond (75 sectors a second, real time).
  e.SpeedHundredths = elapsed ? static_cast<uint32_t>(100000ull * done / (75ull * elapsed)) : 0;
  e.ReadRate = elapsed ? static_cast<uint32_t>(2352ull * done / elapsed) : 0;
  return e;
}

std::string FormatTrackStatus(const RipCounters& c, uint32_t now) {
  const uint32_t position = c.TrackPosition.load(std::memory_order_relaxed);
  const ProgressEstimate e = EstimateProgress(c.TrackStart.load(std::memory_order_relaxed),
                                              c.TrackLength.load(std::memory_order_relaxed), position, now);
  return FormatText(GetText(kTextTrackStatus),
                    {static_cast<long long>(position * 2352ull / 1024),
                     static_cast<long long>(c.TrackBytesWritten.load(std::memory_order_relaxed) / 1024),
                     e.SpeedHundredths / 100, e.SpeedHundredths % 100, e.ReadRate});
}

// The 64-bit product keeps 100 x done from overflowing.
uint32_t Percent(uint32_t done, uint32_t total) { return total ? static_cast<uint32_t>(100ull * done / total) : 0; }
