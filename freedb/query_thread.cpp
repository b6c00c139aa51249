#include "freedb/query_thread.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "config/settings.h"
#include "disc/refresh.h"
#include "drive/mmc.h"
#include "freedb/lookup.h"

namespace {

std::thread gQueryThread;
std::atomic<bool> gQueryRunning{false};

}  // namespace

int RunFreedbQuery(DriveAddress drive) {
  Toc msfToc;
  const bool read = ReadToc(drive, msfToc.Bytes, 1, 0) != 0;
  return FreedbLookup(read ? &msfToc : nullptr);
}

int StartFreedbQuery() {
  if (gQueryRunning.load()) return 1;
  if (gQueryThread.joinable()) gQueryThread.join();  // ended already; only its handle is left
  // The thread works on a copy of the address: ReadToc records its buffer in the address it gets.
  const DriveAddress drive = gSettings;
  gQueryRunning.store(true);
  try {
    gQueryThread = std::thread([drive] {
      RunFreedbQuery(drive);
      gQueryRunning.store(false);
    });
  } catch (const std::system_error&) {
    gQueryRunning.store(false);
    return 0;
  }
  return 1;
}

void WaitFreedbQuery() {
  if (gQueryThread.joinable()) gQueryThread.join();
}

void InstallFreedbQuery() { gStartFreedbQuery = StartFreedbQuery; }
