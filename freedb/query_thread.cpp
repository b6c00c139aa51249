#include "freedb/query_thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "config/settings.h"
#include "disc/refresh.h"
#include "drive/mmc.h"
#include "freedb/lookup.h"

namespace {

// The thread is detached, so a program that ends while a query hangs in the network is not held
// up by it; its end is signalled here instead.
std::mutex gQueryMutex;
std::condition_variable gQueryEnded;
bool gQueryRunning = false;
std::atomic<int (*)(DriveAddress)> gQueryWork{RunFreedbQuery};

}  // namespace

int RunFreedbQuery(DriveAddress drive) {
  Toc msfToc;
  const bool read = ReadToc(drive, msfToc.Bytes, 1, 0) != 0;
  return FreedbLookup(read ? &msfToc : nullptr);
}

int StartFreedbQuery() {
  {
    std::lock_guard<std::mutex> lock(gQueryMutex);
    if (gQueryRunning) return 1;
    gQueryRunning = true;
  }
  // The thread works on a copy of the address: ReadToc records its buffer in the address it gets.
  const DriveAddress drive = gSettings.Drive;
  try {
    std::thread([drive] {
      gQueryWork.load()(drive);
      std::lock_guard<std::mutex> lock(gQueryMutex);
      gQueryRunning = false;
      gQueryEnded.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(gQueryMutex);
    gQueryRunning = false;
    return 0;
  }
  return 1;
}

bool FreedbQueryRunning() {
  std::lock_guard<std::mutex> lock(gQueryMutex);
  return gQueryRunning;
}

void WaitFreedbQuery() {
  std::unique_lock<std::mutex> lock(gQueryMutex);
  gQueryEnded.wait(lock, [] { return !gQueryRunning; });
}

void SetQueryThreadWork(int (*work)(DriveAddress drive)) { gQueryWork.store(work); }

void InstallFreedbQuery() { gStartFreedbQuery = StartFreedbQuery; }
