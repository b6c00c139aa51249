// How many tracks of a job ended with each verdict, in the verdicts' order from best to worst: what
// the front ends' summaries count.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "rip/track_verdict.h"

// Indexed by the verdict's value, which is its place in kTrackVerdicts.
using VerdictCounts = std::array<size_t, std::size(kTrackVerdicts)>;

inline VerdictCounts CountVerdicts(const std::vector<RipTrackResult>& tracks) {
  VerdictCounts counts{};
  for (const RipTrackResult& track : tracks) ++counts[static_cast<size_t>(track.Verdict)];
  return counts;
}
