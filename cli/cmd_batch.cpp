// rip --batch: rips every disc put into the current drive with the current settings, one after
// another: reads and names it, rips it as rip does, ejects it and waits for the next. Images given
// with --image are the stack of discs: each goes into the drive when the one before comes out.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "config/settings.h"
#include "disc/refresh.h"
#include "disc/track_list.h"
#include "disc/tracks.h"
#include "drive/media_event.h"
#include "drive/mmc.h"
#include "host/error_numbers.h"
#include "host/host.h"
#include "vdrive/vdrive.h"

namespace {

constexpr auto kLookInterval = std::chrono::seconds(2);
std::atomic<bool> gStop{false};

// Ctrl-C, SIGTERM and SIGHUP end the batch; during a rip, rip's own handler cancels the job, and a
// cancelled job ends the batch too.
void OnStop(int) { gStop = true; }

void CatchStop() {
  struct sigaction action = {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

// Whether a lookup or the disc's texts gave it a name: an artist or an album on some row.
bool DiscNamed() {
  for (int row = 0; row < gTrackList.RowCount(); ++row)
    if (!gTrackList.GetCell(row, kColArtist).empty() || !gTrackList.GetCell(row, kColAlbum).empty()) return true;
  return false;
}

// "ARTIST / ALBUM" of the first row, either alone where the other is empty.
std::string DiscName() {
  const std::string artist = gTrackList.GetCell(0, kColArtist), album = gTrackList.GetCell(0, kColAlbum);
  if (artist.empty() || album.empty()) return artist.empty() && album.empty() ? "(no name)" : artist + album;
  return artist + " / " + album;
}

// Waits until a disc is in the drive, putting the next image in where images are the stack. False
// when told to stop, or when the stack of images is used up (no other disc can come).
bool WaitForDisc(CliContext& context, MediaWatch& watch) {
  while (!gStop) {
    PollMedia(gSettings.Drive, watch);
    if (watch.DiscPresent) return true;
    if (context.ImageDrive) {
      if (context.MoreImages.empty()) return false;
      std::string error;
      const std::string next = context.MoreImages.front();
      context.MoreImages.erase(context.MoreImages.begin());
      if (!VDriveCloseTray(context.ImageDrive, next, &error)) {
        CliFail(context, kExitFailed, error);
        return false;
      }
      continue;
    }
    for (auto waited = std::chrono::milliseconds(0); waited < kLookInterval && !gStop;
         waited += std::chrono::milliseconds(100))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace

bool IsBatchRip(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--batch") return true;
  return false;
}

int RunBatchRip(CliContext& context) {
  std::vector<std::string> ripArgs;
  bool requireNames = false;
  int count = 0;
  for (size_t i = 0; i < context.Args.size(); ++i) {
    const std::string& arg = context.Args[i];
    if (arg == "--require-names") {
      requireNames = true;
    } else if (arg == "--count") {
      char* end = nullptr;
      const long n = i + 1 < context.Args.size() ? std::strtol(context.Args[i + 1].c_str(), &end, 10) : 0;
      if (!end || *end || n < 1 || n > 1000000)
        return CliFail(context, kExitUsage, "--count takes a number of discs from 1");
      count = static_cast<int>(n);
      ++i;
    } else if (arg != "--batch") {
      ripArgs.push_back(arg);
    }
  }
  gStop = false;
  CatchStop();
  MediaWatch watch;
  int discs = 0, failed = 0;
  bool stopped = false;
  while ((count == 0 || discs < count) && WaitForDisc(context, watch)) {
    ++discs;
    if (!RefreshDisc(context, kRefreshToc)) return kExitFailed;
    if (!context.Json) std::printf("Disc %d: %s\n", discs, DiscName().c_str());
    std::fflush(stdout);
    if (requireNames && !DiscNamed()) {
      stopped = true;
      CliFail(context, kExitFailed, "disc " + std::to_string(discs) + " could not be named; the batch stops here");
      break;
    }
    context.Args = ripArgs;
    context.DiscRead = true;
    const int status = RunRip(context);
    context.DiscRead = false;
    CatchStop();  // rip installs its own handlers for the job
    failed += status != kExitOk;
    if (context.RipCancelled) break;
    StartStopUnit(gSettings.Drive, 1, 0);
  }
  if (!context.Json)
    std::printf("Batch: %d disc%s, %d ripped%s.\n", discs, discs == 1 ? "" : "s", discs - failed - (stopped ? 1 : 0),
                stopped ? ", stopped at a disc without a name" : "");
  std::fflush(stdout);
  return failed || stopped || context.RipCancelled ? kExitFailed : kExitOk;
}
