/*
 * Finds a read method for the configured drive, stores its index in both the working and the
 * stored settings, prints its name (or JSON with name and index), then saves.
 */
#include <cstdio>

#include "app/settings_session.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "disc/auto_detect.h"
#include "drive/read_methods.h"

int RunDetect(CliContext& context) {
  if (!context.Args.empty()) return CliFail(context, kExitUsage, "detect takes no arguments");
  const int method = AutoDetectReadMethod(gSettings.Drive);
  // A negative index means detection failed, so nothing is stored or printed.
  if (method < 0) return kExitFailed;
  // Kept like the settings page's Apply keeps it.
  gSettings.ReadMethod = method;
  gStoredSettings.ReadMethod = method;
  const char* name = ReadMethodTable[method].Name;
  if (context.Json)
    std::printf("%s\n", JsonObject().Add("method", name).Add("index", method).Text().c_str());
  else
    std::printf("%s\n", name);
  return SaveStoredSettingsStatus();
}
