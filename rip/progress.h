// What a running job publishes for its front end: counters written by the rip thread and read by
// the front end's refresh timer, and the figures derived from them.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

struct RipCounters {
  std::atomic<uint32_t> TrackPosition{0};      // sectors of the current pass done
  std::atomic<uint32_t> TrackLength{0};        // sectors of the current track
  std::atomic<uint32_t> TrackBytesWritten{0};  // sum of the module's Write results in this pass
  std::atomic<uint32_t> JobTotal{0};           // sectors of all selected audio tracks (x2 normalised)
  std::atomic<uint32_t> JobDone{0};            // sectors read so far in all passes
  std::atomic<uint32_t> JobStart{0};           // tick counts (ms) of the job's and the track's start
  std::atomic<uint32_t> TrackStart{0};
  std::atomic<uint32_t> ChunkSize{0};        // sectors of the chunk being read
  std::atomic<int32_t> TrackStartSector{0};  // where the current track starts on the disc
  std::atomic<uint32_t> GraphIndex{0};       // the current track's position among the selected rows
};

// Milliseconds of a steady clock, wrapping like a 32-bit tick counter.
uint32_t TickCount();

struct ProgressEstimate {
  uint32_t Hours = 0, Minutes = 0, Seconds = 0;  // remaining time
  uint32_t SpeedHundredths = 0;                  // read speed in hundredths of real time
  uint32_t ReadRate = 0;                         // bytes per millisecond (shown as KB/s)
};

// Remaining time, speed and read rate of total sectors of which done are read, started at tick
// start, seen at tick now.
ProgressEstimate EstimateProgress(uint32_t start, uint32_t total, uint32_t done, uint32_t now);

// The live status text of the current track, "%d KB read/%d KB written %d.%02dx (%d KB/s)".
std::string FormatTrackStatus(const RipCounters& counters, uint32_t now);

// 100 * done / total, 0 for an empty total.
uint32_t Percent(uint32_t done, uint32_t total);
