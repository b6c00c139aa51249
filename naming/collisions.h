// Checking a job's file names before it starts: two tracks must never be written to one path,
// and no track may get a name that is only its extension (a hidden ".wav").
#pragma once
#include <string>
#include <vector>

struct PlannedName {
  int Track = 0;     // the track number the user sees (row + 1)
  std::string Name;  // the name BuildName gave it, without the module's extension
};

// Empty when every name is usable; otherwise one message naming the name and the tracks, such as
// `Tracks 1, 2, 3 and 4 would all be written to "Album"; change the file name template`.
// Names compare byte for byte, as Linux file names do.
std::string CheckTrackNames(const std::vector<PlannedName>& names);
