/*
 * AutoDetectReadMethod reads the TOC into a local Toc and corrects it for the session gap.
 * DetectionLba then picks an LBA in the last audio track, and DetectReadMethod tries read methods
 * there.
 */
#include "disc/auto_detect.h"

#include "disc/full_toc.h"
#include "drive/detect.h"
#include "drive/mmc.h"
#include "host/host.h"
#include "i18n/text.h"

bool DetectionLba(const Toc& toc, uint32_t* lba) {
  bool found = false;
  for (int i = 0; i < toc.TrackCount(); ++i) {
    if (toc.IsData(i)) continue;
    const uint32_t start = static_cast<uint32_t>(toc.Address(i));
    const uint32_t next = static_cast<uint32_t>(toc.Address(i + 1));
    *lba = start + (next - start) / 2;
    found = true;
  }
  return found;
}

int AutoDetectReadMethod(const DriveAddress& drive) {
  DriveAddress copy = drive;  // the TOC read points its TOC buffer at this function's own TOC
  Toc toc;
  if (!ReadToc(copy, toc.Bytes, 0, 0)) {
    ShowError(kErrorToc);
    return -1;
  }
  // The correction comes first so that the midpoint is computed from corrected addresses.
  ApplySessionGapCorrection(toc, LastSessionFirstTrack(copy));
  uint32_t lba = 0;
  if (!DetectionLba(toc, &lba)) {
    GetHost().ShowMessage(GetText(kTextError), GetText(kTextNeedAudioCd), MessageIcon::Error);
    return -1;
  }
  const int method = DetectReadMethod(copy, lba);
  if (method < 0) GetHost().ShowMessage(GetText(kTextError), GetText(kTextNoReadMethod), MessageIcon::Error);
  return method;
}
