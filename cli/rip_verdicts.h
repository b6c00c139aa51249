// The tracks' verdicts as the rip command prints them: a line per track, a summary, the JSON
// records, and the exit status they give.
#pragma once
#include <string>
#include <vector>

#include "rip/track_verdict.h"

// "Track 3 ripped: suspicious — 3 sectors unreadable at 1:14.20-1:14.23"; "Track 3 failed — why".
std::string VerdictLine(const RipTrackResult& track);

// "4 tracks: 2 accurate, 1 consistent, 1 suspicious": the verdicts that occur, in their order.
std::string VerdictSummary(const std::vector<RipTrackResult>& tracks);

// The JSON array of the tracks: number, file, verdict, reasons, accuraterip, copy_crc, test_crc
// (CRCs as 8 hexadecimal digits, test_crc empty when the track was read once).
std::string VerdictsJson(const std::vector<RipTrackResult>& tracks);

// 1 when a track failed, 3 when one is suspicious, else 0.
int VerdictExit(const std::vector<RipTrackResult>& tracks);
