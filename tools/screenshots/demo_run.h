// A run of the desktop program on the demo disc, for the screenshot tool and the Qt tests: the
// demo disc in a virtual drive limited to a speed (so that a rip lasts long enough to be seen or
// cancelled), and a config dir with settings for it: no encoder reminder, no freedb question,
// CD-Text names, WAV files into folder/out.
#pragma once
#include <functional>
#include <string>

#include "config/settings.h"

// Sets the run up in folder (the disc in folder/disc, settings in folder/config); adjust may change
// the settings before they are saved; faults are more lines of the drive's profile (its error
// ranges, say). False when a file cannot be written.
bool PrepareDemoRun(const std::string& folder, const std::string& demoCue, int speed,
                    const std::function<void(Settings&)>& adjust, const std::string& faults = "");
