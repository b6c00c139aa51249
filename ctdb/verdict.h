// How the CUETools database's records judge a copy's checksums: the submissions whose record holds
// the same checksum, against all submissions for the disc.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ctdb/lookup.h"

struct CtdbResult {
  int Matching = 0;  // submissions of the records with this checksum
  int Total = 0;     // submissions of every record that has a checksum to compare
  bool Matched() const { return Matching > 0; }
  bool Compared() const { return Total > 0; }
};

// Audio track `index` (0-based among the disc's audioTracks audio tracks) with checksum crc.
// Records of another track count, and records without that track's checksum, are not compared.
CtdbResult JudgeCtdbTrack(const std::vector<CtdbEntry>& entries, size_t audioTracks, size_t index, uint32_t crc);
// The whole disc's checksum.
CtdbResult JudgeCtdbDisc(const std::vector<CtdbEntry>& entries, uint32_t crc);

// "verified by CTDB, 12 submissions", "not matched by CTDB (12 submissions)" or "not compared".
std::string DescribeCtdbResult(const CtdbResult& result);
