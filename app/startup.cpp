/*
 * Runs the engine's start-up steps in one fixed order for any front end, stopping at the first
 * failing step, and undoes the host install and output modules on shutdown.
 */
#include "app/startup.h"

#include "app/settings_session.h"
#include "drive/aspi.h"
#include "output/modules/registry.h"
#include "platform/paths.h"
#include "tags/genre_list.h"
#include "vdrive/vdrive.h"

int StartUp(Host& host, const StartOptions& options, std::vector<int>* imageDrives, std::string* error) {
  SetHost(&host);
  if (!options.ConfigDir.empty()) SetConfigDir(options.ConfigDir);
  LoadAspiLayer();
  for (const std::string& image : options.Images) {
    const int index = VDriveInsert(image, error);
    // Earlier images stay inserted and listed in imageDrives.
    if (index < 0) return -1;
    imageDrives->push_back(index);
  }
  LoadProgramSettings(options.TellNoDrive);
  RegisterOutputModules();
  if (!LoadGenreList()) {
    ShowError(kErrorConfig);
    return kErrorConfig;
  }
  return 0;
}

void ShutDown() {
  UnloadOutputModules();
  SetHost(nullptr);
}
