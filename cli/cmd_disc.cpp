#include <cstdio>
#include <string>

#include "app/disc_texts.h"
#include "app/online_lookup.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "disc/cd_text.h"
#include "disc/tracks.h"
#include "host/host.h"

namespace {

std::string TracksJson(bool noDisc) {
  JsonArray tracks;
  if (!noDisc) {
    for (int row = 0; row < gTrackList.RowCount(); ++row) {
      int32_t start, length;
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
    std::printf("%s\n", TerminalText(gTrackList.GetCell(0, kColTitle)).c_str());
    return;
  }
  std::printf("Tracks %d to %d\n", gToc.FirstTrack(), gToc.LastTrack());
  for (int row = 0; row < gTrackList.RowCount(); ++row) {
    int32_t start, length;
    TrackExtent(gToc, row, &start, &length);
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
  for (const std::string& arg : context.Args) {
    if (arg != "--full") return CliFail(context, kExitUsage, "unknown option for toc: " + arg);
    mode = kRefreshFullToc;
  }
  if (!RefreshDisc(context, mode)) return kExitFailed;
  if (context.Json)
    std::printf("%s\n", DiscJson().Text().c_str());
  else
    PrintRows();
  return kExitOk;
}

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
