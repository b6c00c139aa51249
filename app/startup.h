// Start-up and shutdown of the engine for a front end: every step in the program's order, so that
// no front end can leave one out.
#pragma once
#include <string>
#include <vector>

#include "host/host.h"

struct StartOptions {
  std::string ConfigDir;            // empty: the usual config dir
  std::vector<std::string> Images;  // disc images (.cue) to insert into virtual drives
  bool TellNoDrive = true;          // say so when no drive is found (a run that needs one)
};

// In this order: installs host and the config dir; loads the ASPI layer;
// inserts the images (before the settings, whose defaults take the first drive found); loads the
// settings (gStoredSettings, gSettings); registers the output modules; loads the genre list.
// Returns 0; kErrorConfig (shown) when the genre list cannot be loaded; -1 with *error set when an
// image cannot be inserted (nothing after it has run). imageDrives gets each image's virtual drive.
int StartUp(Host& host, const StartOptions& options, std::vector<int>* imageDrives, std::string* error);

// Unloads the output modules and uninstalls the host. Settings are saved by the front end, which
// knows which of them are kept (see gStoredSettings).
void ShutDown();
