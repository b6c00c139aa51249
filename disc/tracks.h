// What the rest of the program asks of the disc in the current drive: a row's place on the disc,
// whether it is data, whether there is a disc at all, and texts shared by the selected rows.
#pragma once
#include <cstdint>
#include <string>

#include "disc/toc.h"
#include "disc/track_list.h"

// Start LBA and length in sectors of a row's track (the next descriptor, the lead-out for the
// last track, closes it). Both 0 for a row outside the TOC.
void TrackExtent(const Toc& toc, int row, int32_t* start, int32_t* length);

// True when the row's track is a data track.
bool IsDataTrack(const Toc& toc, int row);

// True while the track list shows the no-disc placeholder.
inline bool IsNoDisc() { return gTrackList.NoDisc(); }

// The text every selected row holds in the column (row 0's when nothing is selected), compared
// byte for byte; empty when they differ and in the no-disc state.
std::string CommonSelectedText(const TrackList& list, int column);
