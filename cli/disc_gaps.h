// What the toc command shows of the sub-channel when the GapDetection setting asks for it: each
// track's INDEX 00 and 01, ISRC and pre-emphasis, and the hidden audio before track 1 as track 0.
#pragma once
#include <string>

#include "disc/gap_detect.h"

// Lines for the terminal, after the rows.
std::string GapsText(const DiscGaps& gaps);
// The JSON object of the same.
std::string GapsJson(const DiscGaps& gaps);
