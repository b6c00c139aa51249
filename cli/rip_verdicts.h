// The tracks' verdicts as the rip command hands them to scripts: the JSON records and the exit
// status they give (the lines and the summary come from the engine).
#pragma once
#include <string>
#include <vector>

#include "rip/track_verdict.h"
#include "rip/verdict_text.h"

// The JSON array of the tracks: number, file, verdict, reasons, accuraterip, copy_crc, test_crc
// (CRCs as 8 hexadecimal digits, test_crc empty when the track was read once).
std::string VerdictsJson(const std::vector<RipTrackResult>& tracks);

// 1 when a track failed, 3 when one is suspicious, else 0.
int VerdictExit(const std::vector<RipTrackResult>& tracks);
