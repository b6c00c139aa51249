/*
 * Chains the MusicBrainz lookup and the freedb query as the query thread's work, with one cancel
 * flag that CancelOnlineLookup may set from another thread.
 */
#include "musicbrainz/online_lookup.h"

#include <atomic>

#include "config/settings.h"
#include "drive/mmc.h"
#include "freedb/query_thread.h"
#include "musicbrainz/lookup.h"

namespace {

std::atomic<bool> gCancel{false};

}  // namespace

int RunOnlineLookup(DriveAddress drive) {
  // Reset at every start, so a cancel aimed at an earlier lookup does not end this one.
  gCancel = false;
  if (gSettings.UseMusicBrainz) {
    Toc lbaToc;
    const bool read = ReadToc(drive, lbaToc.Bytes, 0, 0) != 0;
    const int result = MusicBrainzLookup(read ? &lbaToc : nullptr, gSettings.MusicBrainzServer, &gCancel, true);
    if (result == kMbFound) return 1;
    // A cancellation returns at once without trying freedb; every other result that is not a find,
    // including a failed TOC read, goes on to freedb.
    if (result == kMbCancelled) return result;
  }
  return RunFreedbQuery(drive);
}

void InstallOnlineLookup() {
  SetQueryThreadWork(RunOnlineLookup);
  InstallFreedbQuery();
}

void CancelOnlineLookup() { gCancel = true; }
