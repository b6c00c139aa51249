/*
 * Builds a rip plan from the program's records, composes its job folder and starts the rip thread,
 * returning 0 or an error number.
 */
#include "app/rip_start.h"

#include <utility>

#include "config/settings.h"
#include "host/host.h"
#include "naming/folders.h"

int StartRip(const std::string& base, const RipFrontEnd& frontEnd, std::shared_ptr<RipJobHandle> job,
             std::thread* thread, std::string* folder) {
  RipPlan plan = MakeRipPlan();
  // A refused folder shows its error and returns before any thread is made.
  if (!PrepareJobFolder(plan.JobSettings, plan.Rows, base)) {
    ShowError(kErrorOutputModule);
    return kErrorOutputModule;
  }
  // The folder is reported before the thread starts, so the caller gets it even when the thread
  // cannot be made.
  if (folder) *folder = plan.JobSettings.OutputDir;
  return StartRipThread(plan, frontEnd, std::move(job), thread) ? 0 : kErrorThread;
}
