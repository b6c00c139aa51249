// Track texts as the engine reads them: a cell of the track table cut to a byte limit.
#pragma once
#include <cstddef>
#include <string>

// The cell (row, column) of gTrackList, cut to at most maxBytes bytes without ending inside a
// UTF-8 character.
std::string RowText(int row, int column, size_t maxBytes);
