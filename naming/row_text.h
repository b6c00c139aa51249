// Track texts as the engine reads them: a cell of the track table cut to a byte limit.
#pragma once
#include <cstddef>
#include <string>

#include "disc/track_list.h"

// The cell (row, column) of list, cut to at most maxBytes bytes without ending inside a UTF-8
// character.
std::string RowText(const TrackList& list, int row, int column, size_t maxBytes);
// The same for gTrackList.
inline std::string RowText(int row, int column, size_t maxBytes) { return RowText(gTrackList, row, column, maxBytes); }
