// Track texts as the engine reads them: a cell of the track table cut to a byte limit.
#pragma once
#include <cstddef>
#include <string>

// The cell (row, column) of gTrackList, cut to at most maxBytes bytes without ending inside a
// UTF-8 character.
std::string RowText(int row, int column, size_t maxBytes);

// The text that all selected rows share in the column (else empty); row 0's text when nothing
// is selected; empty in the no-disc state. Cut to maxBytes like RowText.
std::string CommonSelectedText(int column, size_t maxBytes);
