/*
 * Rebuilds the shared TOC and track list from the current drive. Both are cleared, then the TOC is
 * read by the chosen method, with one retry. Either the no-disc placeholder goes in, or the
 * session gap is corrected and one row per track gets a default title, size and time. The host's
 * selection info is refreshed after clearing and after either outcome, but not after a failed row
 * insert. RefreshToc then shows any pass-through error the reads left behind.
 */
#include "disc/refresh.h"

#include <cstdio>

#include "config/settings.h"
#include "disc/full_toc.h"
#include "disc/toc.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "drive/pass_through.h"
#include "drive/read_methods.h"
#include "host/host.h"
#include "i18n/format_text.h"
#include "i18n/text.h"

namespace {

int ReadTocOnce(int mode) {
  // Any mode other than kRefreshFullToc uses plain READ TOC.
  return mode == kRefreshFullToc ? ReadFullToc(gSettings.Drive, gToc, 0) : ReadToc(gSettings.Drive, gToc.Bytes, 0, 0);
}

bool FillRows() {
  const int tracks = gToc.TrackCount();
  for (int row = 0; row < tracks; ++row) {
    const bool data = IsDataTrack(gToc, row);
    // Titles count rows from 1, not the TOC's track numbers.
    const std::string title = data ? GetText(kTextDataTrack) : FormatText(GetText(kTextTrackN), {row + 1});
    if (!gTrackList.InsertRow(row, title, data ? kImageData : kImageAudio)) return false;
    int32_t start, length;
    TrackExtent(gToc, row, &start, &length);
    // Computed in long long so length times sector bytes cannot overflow int; the division
    // truncates to whole megabytes.
    const long long megabytes = static_cast<long long>(length) * kSectorBytes / 1048576;
    // Example: 22500 sectors give 300 s, shown as 05:00.
    const int seconds = length / 75;
    char text[32];
    std::snprintf(text, sizeof text, "%lld MB", megabytes);
    gTrackList.SetCell(row, kColSize, text);
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    gTrackList.SetCell(row, kColTime, text);
  }
  return true;
}

RefreshResult ReadTocAndRows(int mode) {
  gToc = Toc{};
  gTrackList.Clear();
  GetHost().UpdateSelectionInfo();

  // The second read runs only when the first returns 0.
  bool read = ReadTocOnce(mode) || ReadTocOnce(mode);
  // A TOC whose track numbers make no sense is treated like no disc at all.
  if (!read || gToc.TrackCount() == 0) {
    gTrackList.InsertRow(0, GetText(kTextNoCd), kImageNone);
    gTrackList.SetNoDisc(true);
    GetHost().UpdateSelectionInfo();
    return kRefreshNoDisc;
  }
  // When the session query fails it returns 0, and the correction falls back to comparing each
  // data track with the track before it.
  ApplySessionGapCorrection(gToc, LastSessionFirstTrack(gSettings.Drive));
  // Rows inserted before the failure stay in the list.
  if (!FillRows()) return kRefreshFailed;
  GetHost().UpdateSelectionInfo();
  return kRefreshNewDisc;
}

}  // namespace

RefreshResult RefreshToc(int mode) {
  const RefreshResult result = ReadTocAndRows(mode);
  // A TOC that could not be read is shown as no disc; a system error on the way is shown too.
  if (int code = TakePassThroughError()) ShowPassThroughError(code);
  return result;
}
