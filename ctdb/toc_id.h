// The CUETools database's id of a disc (its TOC id): SHA-1 over the starts of audio tracks 2 to n
// and the audio lead-out, each counted in sectors from track 1's start and written as eight
// upper-case hex digits, padded with "00000000" to a hundred entries; the digest in base64 with
// the service's alphabet ('.', '_' and '-' for '+', '/' and '=').
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "disc/toc.h"

// The id of audio tracks starting at these LBAs (in order, at least one) and ending at leadOut.
std::string CtdbTocId(const std::vector<int32_t>& starts, int32_t leadOut);

// The id of a disc from its TOC in LBA form as the drive reports it (no session gap correction).
// Trailing data tracks (an Enhanced CD's second session) are left out and the audio then ends
// kSessionGapSectors before the first of them. False for a TOC without audio tracks or with a
// data track before an audio one.
bool CtdbTocIdOf(const Toc& lbaToc, std::string* id);
