/*
 * Answers row questions from a Toc and a TrackList, treating rows outside the TOC as zero-length,
 * non-data tracks.
 */
#include "disc/tracks.h"

void TrackExtent(const Toc& toc, int row, int32_t* start, int32_t* length) {
  if (row < 0 || row >= toc.TrackCount()) {
    *start = *length = 0;
    return;
  }
  *start = toc.Address(row);
  *length = toc.Address(row + 1) - *start;
}

bool IsDataTrack(const Toc& toc, int row) { return row >= 0 && row < toc.TrackCount() && toc.IsData(row); }

std::string CommonSelectedText(const TrackList& list, int column) {
  if (list.NoDisc()) return {};
  int row = list.NextSelected(-1);
  // With nothing selected, row 0's text is returned.
  std::string text = list.GetCell(row < 0 ? 0 : row, column);
  if (row < 0) return text;
  while ((row = list.NextSelected(row)) >= 0)
    if (list.GetCell(row, column) != text) return {};
  return text;
}
