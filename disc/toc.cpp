/*
 * Holds the program's TOC and moves data tracks that open a later session back by the session gap.
 */
#include "disc/toc.h"

Toc gToc;

void ApplySessionGapCorrection(Toc& toc, int lastSessionFirstTrack) {
  const int tracks = toc.TrackCount();
  for (int i = 1; i < tracks; ++i) {
    if (!toc.IsData(i)) continue;
    const int32_t moved = toc.Address(i) - kSessionGapSectors;
    const bool opensLaterSession =
        lastSessionFirstTrack != 0 ? toc.TrackNumber(i) == lastSessionFirstTrack : moved > toc.Address(i - 1);
    if (opensLaterSession) toc.SetAddress(i, moved);
  }
}
