/*
 * Runs at most one online text lookup at a time on a detached thread. StartOnlineLookup copies a
 * plan from gSettings, marks the lookup running and shares a cancel flag with the thread. The
 * thread runs MusicBrainz, then freedb; at its end it clears the mark and wakes WaitOnlineLookup.
 * gLookupRunning and gCancel change only under gLookupMutex, and CancelOnlineLookup sets the
 * shared flag that the sources receive.
 */
#include "app/online_lookup.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/track_texts.h"
#include "config/settings.h"
#include "drive/mmc.h"
#include "host/host.h"

namespace {

// The thread is detached, so a program that ends while a lookup hangs in the network is not held
// up by it; its end is signalled here instead.
std::mutex gLookupMutex;
std::condition_variable gLookupEnded;
bool gLookupRunning = false;                 // guarded by gLookupMutex
// Shared with the thread, so the flag outlives gCancel's reset while the thread still reads it.
std::shared_ptr<std::atomic<bool>> gCancel;  // the running lookup's, guarded by gLookupMutex

}  // namespace

OnlineLookupPlan MakeOnlineLookupPlan() {
  OnlineLookupPlan plan;
  plan.Drive = gSettings.Drive;
  plan.UseMusicBrainz = gSettings.UseMusicBrainz != 0;
  plan.MusicBrainz = MakeMusicBrainzLookupPlan(true);
  plan.Freedb = MakeFreedbLookupPlan();
  return plan;
}

int RunFreedbLookup(const DriveAddress& drive, const FreedbLookupPlan& plan, const std::atomic<bool>* cancel) {
  DriveAddress copy = drive;  // the TOC read points its TOC buffer at this function's own TOC
  Toc msfToc;
  // A failed TOC read still runs the lookup, with no TOC.
  const bool read = ReadToc(copy, msfToc.Bytes, 1, 0) != 0;
  const FreedbLookupResult result = FreedbLookup(plan, read ? &msfToc : nullptr, cancel);
  if (result.Code == kQueryFound)
    GetHost().RunOnUiThread([&] { ApplyFreedbEntry(result.Disc, result.Entry, plan.AutoSave); });
  GetHost().UpdateSelectionInfo();
  return result.Code;
}

int RunMusicBrainzLookup(const DriveAddress& drive, const MusicBrainzLookupPlan& plan,
                         const std::atomic<bool>* cancel) {
  DriveAddress copy = drive;
  Toc lbaToc;
  const bool read = ReadToc(copy, lbaToc.Bytes, 0, 0) != 0;
  MusicBrainzRelease release;
  const int result = MusicBrainzLookup(plan, read ? &lbaToc : nullptr, cancel, &release);
  if (result == kMbFound) GetHost().RunOnUiThread([&] { ApplyMusicBrainzRelease(release); });
  GetHost().UpdateSelectionInfo();
  return result;
}

int RunOnlineLookup(const OnlineLookupPlan& plan, const std::atomic<bool>* cancel) {
  if (plan.UseMusicBrainz) {
    const int result = RunMusicBrainzLookup(plan.Drive, plan.MusicBrainz, cancel);
    // A MusicBrainz find returns 1 and a cancel returns at once; anything else falls through to
    // freedb.
    if (result == kMbFound) return 1;
    if (result == kMbCancelled) return result;
  }
  return RunFreedbLookup(plan.Drive, plan.Freedb, cancel);
}

int StartOnlineLookup() {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard<std::mutex> lock(gLookupMutex);
    // When a lookup already runs, nothing starts and the new flag is dropped.
    if (gLookupRunning) return 1;
    gLookupRunning = true;
    gCancel = cancel;
  }
  try {
    // The plan is made here on the calling thread, as part of the lambda's capture, before the
    // worker starts.
    std::thread([plan = MakeOnlineLookupPlan(), cancel] {
      RunOnlineLookup(plan, cancel.get());
      std::lock_guard<std::mutex> lock(gLookupMutex);
      gLookupRunning = false;
      gCancel.reset();
      gLookupEnded.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(gLookupMutex);
    gLookupRunning = false;
    gCancel.reset();
    return 0;
  }
  return 1;
}

bool OnlineLookupRunning() {
  std::lock_guard<std::mutex> lock(gLookupMutex);
  return gLookupRunning;
}

void WaitOnlineLookup() {
  std::unique_lock<std::mutex> lock(gLookupMutex);
  // The predicate returns at once when no lookup runs and covers spurious wake-ups.
  gLookupEnded.wait(lock, [] { return !gLookupRunning; });
}

void CancelOnlineLookup() {
  std::lock_guard<std::mutex> lock(gLookupMutex);
  if (gCancel) gCancel->store(true);
}
