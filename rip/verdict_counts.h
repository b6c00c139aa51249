// How many tracks of a job ended with each verdict, in the verdicts' order from best to worst: what
// the front ends' summaries count.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "rip/track_verdict.h"

constexpr TrackVerdict kVerdictOrder[] = {TrackVerdict::Accurate, TrackVerdict::Consistent, TrackVerdict::Unverified,
                                          TrackVerdict::Suspicious, TrackVerdict::Failed};

// Indexed by the verdict's value, which is its place in kVerdictOrder.
using VerdictCounts = std::array<size_t, std::size(kVerdictOrder)>;

inline VerdictCounts CountVerdicts(const std::vector<RipTrackResult>& tracks) {
  VerdictCounts counts{};
  for (const RipTrackResult& track : tracks) ++counts[static_cast<size_t>(track.Verdict)];
  return counts;
}
