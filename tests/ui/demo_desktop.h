// Start-up of the Qt tests that drive the whole desktop program on the demo disc.
#pragma once
#include <QString>

#include "output/modules/registry.h"
#include "tools/screenshots/demo_run.h"
#include "ui/qt_text.h"
#include "ui/startup.h"

// Starts the program on the demo disc in a drive limited to 16x (so that a job lasts long enough to
// be cancelled), with the modules of the program folder, where the encoder libraries are, so that
// every module is listed. False when it cannot start.
inline bool StartDemoDesktop(const QString& folder, Program& program) {
  if (!PrepareDemoRun(S(folder), BW_DEMO_CUE, 16, nullptr) || !StartDesktop(program)) return false;
  UnloadOutputModules();
  RegisterOutputModulesIn(BW_PROGRAM_DIR);
  return true;
}
