// How a track's verdict follows from what was actually checked: the database's judgement, a second
// read, what the Paranoia reader met and what lay beyond any check.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "accuraterip/dbar.h"
#include "rip/track_verdict.h"

struct TrackChecks {
  bool ArAnswered = false;  // the database had a file for the disc; Ar says how it judged the track
  ArTrackResult Ar;
  bool HasTestCrc = false;  // read a second time: CopyCrc and TestCrc are the two reads
  uint32_t CopyCrc = 0, TestCrc = 0;
  // Known or suspected faults of the copy, with positions inside the track: places the reader could
  // not read or gave up verifying, samples filled with silence.
  std::vector<std::string> Faults;
  // What no check covered, so that a verdict never claims it: samples beyond the disc's edges,
  // the disc's first and last sectors that the database leaves out.
  std::vector<std::string> NotCovered;
};

// The verdict and its reasons: faults first, then a disagreement of the checks, then what was not
// covered.
TrackVerdict JudgeVerdict(const TrackChecks& checks, std::vector<std::string>* reasons);
