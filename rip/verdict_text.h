// A track's verdict as one line of text, and the verdicts of a job counted in one line: what the
// job log, the CLI and a plain reader of either see.
#pragma once
#include <string>
#include <vector>

#include "rip/track_verdict.h"

// "Track 3 ripped: suspicious — 3 sectors unreadable at 1:14.20-1:14.23"; "Track 3 failed — why".
std::string VerdictLine(const RipTrackResult& track);

// "4 tracks: 2 accurate, 1 consistent, 1 suspicious": the verdicts that occur, in their order.
std::string VerdictSummary(const std::vector<RipTrackResult>& tracks);
