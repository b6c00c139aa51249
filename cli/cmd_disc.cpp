/*
 * Serves the toc and cdtext commands from the refreshed disc state. RefreshDisc reloads the table
 * of contents and waits for the online lookup it starts. The track list and gToc are then printed
 * as tab-separated rows or as the JSON object DiscJson builds. toc can add gap detection and, with
 * --cue, print a cue sheet for an image file instead. With no disc, the track list's first row
 * carries a message rather than a track, and both printers allow for that.
 */
#include <cstdio>
#include <string>

#include "app/disc_texts.h"
#include "app/online_lookup.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/disc_gaps.h"
#include "cli/json.h"
#include "config/settings.h"
#include "disc/cd_text.h"
#include "disc/gap_detect.h"
#include "disc/tracks.h"
#include "host/host.h"
#include "rip/cue_writer.h"

namespace {

// Builds one JSON object per track-list row, merging the row's text cells with its TOC track
// number, data flag and extent. With no disc the array stays empty.
std::string TracksJson(bool noDisc) {
  JsonArray tracks;
  if (!noDisc) {
    for (int row = 0; row < gTrackList.RowCount(); ++row) {
      int32_t start, length;
      // Start and length come from the TOC, not from the track list's display cells.
      TrackExtent(gToc, row, &start, &length);
      tracks.AddRaw(JsonObject()
                        .Add("row", row)
                        .Add("number", gToc.TrackNumber(row))
                        .Add("title", gTrackList.GetCell(row, kColTitle))
                        .Add("time", gTrackList.GetCell(row, kColTime))
                        .Add("size", gTrackList.GetCell(row, kColSize))
                        .Add("artist", gTrackList.GetCell(row, kColArtist))
                        .Add("album", gTrackList.GetCell(row, kColAlbum))
                        .Add("year", gTrackList.GetCell(row, kColYear))
                        .Add("genre", gTrackList.GetCell(row, kColGenre))
                        .Add("comment", gTrackList.GetCell(row, kColComment))
                        .AddBool("data", IsDataTrack(gToc, row))
                        .Add("start", start)
                        .Add("length", length)
                        .Text());
    }
  }
  return tracks.Text();
}

}  // namespace

// With no disc, first and last are 0 and tracks is [], so every key is present either way.
JsonObject DiscJson() {
  const bool noDisc = IsNoDisc();
  JsonObject disc;
  disc.AddBool("nodisc", noDisc)
      .Add("first", noDisc ? 0 : gToc.FirstTrack())
      .Add("last", noDisc ? 0 : gToc.LastTrack())
      .AddRaw("tracks", TracksJson(noDisc));
  return disc;
}

void PrintRows() {
  if (IsNoDisc()) {
    // With no disc, the first row's title cell holds the text to show.
    std::printf("%s\n", TerminalText(gTrackList.GetCell(0, kColTitle)).c_str());
    return;
  }
  std::printf("Tracks %d to %d\n", gToc.FirstTrack(), gToc.LastTrack());
  for (int row = 0; row < gTrackList.RowCount(); ++row) {
    int32_t start, length;
    TrackExtent(gToc, row, &start, &length);
    // The columns are the 1-based row, the disc track number, the kind, time, size, start and
    // length, then the tab-separated texts.
    std::printf("%2d  %2d  %s  %-5s %6s  %8d %8d", row + 1, gToc.TrackNumber(row),
                IsDataTrack(gToc, row) ? "data " : "audio", gTrackList.GetCell(row, kColTime).c_str(),
                gTrackList.GetCell(row, kColSize).c_str(), start, length);
    for (int column : {kColTitle, kColArtist, kColAlbum, kColYear, kColGenre, kColComment})
      std::printf("\t%s", TerminalText(gTrackList.GetCell(row, column)).c_str());
    std::printf("\n");
  }
}

// Refreshes the disc and waits for the online lookup it started, running the lookup's track-list
// updates on this thread meanwhile; false (after error 4) when the track list could not be filled.
bool RefreshDisc(CliContext& context, int mode, OnlineTexts online) {
  // The refresh result is checked only after the worker wait, so the lookup is waited for even
  // when the refresh failed.
  const int result = RefreshDisc(mode, online);
  context.Host->RunWorker([] {
    WaitOnlineLookup();
    return 0;
  });
  if (result) return true;
  ShowError(kErrorToc);
  return false;
}

int RunToc(CliContext& context) {
  int mode = kRefreshToc;
  std::string image;
  for (size_t i = 0; i < context.Args.size(); ++i) {
    const std::string& arg = context.Args[i];
    // --cue needs a following argument; given as the last argument, it falls to the unknown-option
    // branch.
    if (arg == "--cue" && i + 1 < context.Args.size()) {
      image = context.Args[++i];
    } else if (arg == "--full") {
      mode = kRefreshFullToc;
    } else {
      return CliFail(context, kExitUsage, "unknown option for toc: " + arg);
    }
  }
  if (!RefreshDisc(context, mode)) return kExitFailed;
  DiscGaps gaps;
  // Gaps are read when the settings ask for them or a cue sheet is wanted, but never without a
  // disc.
  const bool withGaps = (gSettings.GapDetection != 0 || !image.empty()) && !IsNoDisc();
  if (withGaps && !DetectGaps(gSettings.Drive, gToc, &gaps))
    return CliFail(context, kExitFailed, "the drive reports no sub-channel: no gaps detected");
  // A cue sheet replaces both other outputs, even with --json.
  if (!image.empty() && withGaps) {
    CueSheetDisc sheet;
    SetImageTracks(gToc, gaps, &sheet);
    std::printf("%s", FormatImageCueSheet(sheet, image).c_str());
  } else if (context.Json) {
    JsonObject disc = DiscJson();
    if (withGaps) disc.AddRaw("gaps", GapsJson(gaps));
    std::printf("%s\n", disc.Text().c_str());
  } else {
    PrintRows();
    if (withGaps) std::printf("%s", GapsText(gaps).c_str());
  }
  return kExitOk;
}

// After the refresh, reads CD-Text for the disc and prints the same rows or JSON, plus the number
// of strings read.
int RunCdText(CliContext& context) {
  if (!context.Args.empty()) return CliFail(context, kExitUsage, "cdtext takes no arguments");
  if (!RefreshDisc(context, kRefreshToc)) return kExitFailed;
  // As the menu command, nothing to read without a disc.
  const int strings = IsNoDisc() ? 0 : ReadCdText();
  if (context.Json) {
    std::printf("%s\n", DiscJson().Add("strings", strings).Text().c_str());
  } else {
    PrintRows();
    std::printf("CD-Text strings: %d\n", strings);
  }
  return kExitOk;
}
