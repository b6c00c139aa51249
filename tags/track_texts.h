// A track's texts as the tag writers take them: values, so that a writer never looks into the
// track table, which the front end may be editing while a job runs.
#pragma once
#include <string>

struct TrackTexts {
  // UTF-8, each at most 511 bytes.
  std::string Title = {}, Artist = {}, Album = {}, Year = {}, Genre = {}, Comment = {};
  int Number = 0;  // the track number (row + 1)
};
