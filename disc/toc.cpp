#include "disc/toc.h"

Toc gToc;

void ApplySessionGapCorrection(Toc& toc) {
  int tracks = toc.TrackCount();
  for (int i = 1; i < tracks; ++i)
    if (toc.IsData(i)) toc.SetAddress(i, toc.Address(i) - kSessionGapSectors);
}
