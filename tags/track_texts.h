// A track's texts as the tag writers take them: values, so that a writer never looks into the
// track table, which the front end may be editing while a job runs.
#pragma once
#include <string>
#include <vector>

#include "tags/tag_fields.h"

struct TrackTexts {
  // UTF-8, each at most 511 bytes.
  std::string Title = {}, Artist = {}, Album = {}, Year = {}, Genre = {}, Comment = {};
  int Number = 0;  // the track number (row + 1)
  // From the disc's record; 0 or empty when unknown.
  int TrackTotal = 0, DiscNumber = 0, DiscTotal = 0;
  std::string Date = {};  // the full release date, only when it starts with Year
  std::vector<TagField> Fields = {};

  // The release date as precise as it is known: Date, else Year.
  const std::string& FullDate() const { return Date.empty() ? Year : Date; }
};

// "n" or "n/total" as ID3 and APEv2 count tracks and discs.
inline std::string CountText(int n, int total) {
  return total > 0 ? std::to_string(n) + "/" + std::to_string(total) : std::to_string(n);
}
