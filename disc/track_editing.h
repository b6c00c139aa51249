// The track-editing commands of the main window, on a track table: they change cells and the
// selection only, so both front ends and the tests run the same rules.
#pragma once
#include <string>

#include "disc/track_list.h"

// Every selected row becomes unselected and every other row selected.
void InvertSelection(TrackList& list);

// Writes text into the column of every selected row, in list order (the album bar, the tag editor).
void WriteSelectedCells(TrackList& list, int column, const std::string& text);

// For every selected row: the Artist text becomes the title and the title the Artist text, each
// cut to 1023 bytes.
void SwapTitleArtist(TrackList& list);

// The whole table as text for other programs to paste: per row the eight columns, each cut to 127
// bytes and followed by a tab, then CR LF. The selection does not matter.
std::string TrackListText(const TrackList& list);
