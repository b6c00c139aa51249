// What a rip says about each track: one verdict, the same word in the rip log's "Status:" line, the
// CLI, its JSON and the desktop program, with the reasons behind it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class TrackVerdict {
  Accurate,    // AccurateRip matched and nothing of the copy's own checks disagrees
  Consistent,  // two reads agree and the Paranoia reader met nothing; not confirmed by the database
  Unverified,  // one read and nothing to compare it with
  Suspicious,  // known or suspected not to be exact; the reasons say where
  Failed,      // no file
};

// Every verdict, best first.
inline constexpr TrackVerdict kTrackVerdicts[] = {TrackVerdict::Accurate, TrackVerdict::Consistent,
                                                  TrackVerdict::Unverified, TrackVerdict::Suspicious,
                                                  TrackVerdict::Failed};

// The verdict's word: "accurate", "consistent", "unverified", "suspicious" or "failed".
constexpr const char* VerdictWord(TrackVerdict verdict) {
  switch (verdict) {
    case TrackVerdict::Accurate: return "accurate";
    case TrackVerdict::Consistent: return "consistent";
    case TrackVerdict::Unverified: return "unverified";
    case TrackVerdict::Suspicious: return "suspicious";
    case TrackVerdict::Failed: break;
  }
  return "failed";
}

// One track's result as a front end shows it.
struct RipTrackResult {
  int Number = 0;    // the disc's track number
  std::string File;  // relative to the output folder; empty when no file was kept
  TrackVerdict Verdict = TrackVerdict::Failed;
  // Why the verdict is not better, and what was not covered; positions are times inside the
  // track (m:ss.ff), e.g. "3 sectors unreadable at 1:14.20-1:14.23".
  std::vector<std::string> Reasons;
  std::string AccurateRip;  // the database's judgement as one line ("not asked" when it was not)
  uint32_t CopyCrc = 0;     // CRC-32 of the PCM as written
  bool HasTestCrc = false;  // the track was read a second time
  uint32_t TestCrc = 0;     // CRC-32 of that second read
};
