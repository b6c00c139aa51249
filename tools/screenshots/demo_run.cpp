/*
 * Builds a folder for a demo run: the disc files with a drive profile, the virtual drive variable
 * pointing at the cue, and saved default settings with a few fixed choices.
 */
#include "tools/screenshots/demo_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/settings_session.h"
#include "config/settings_store.h"
#include "drive/aspi.h"
#include "platform/paths.h"

bool PrepareDemoRun(const std::string& folder, const std::string& demoCue, int speed,
                    const std::function<void(Settings&)>& adjust, const std::string& faults) {
  namespace fs = std::filesystem;
  const fs::path disc = fs::path(folder) / "disc";
  // Every file step reports into this one code, which is never read; whether the image and cue
  // exist decides success.
  std::error_code error;
  fs::create_directories(disc, error);
  fs::copy_file(demoCue, disc / "demo.cue", fs::copy_options::overwrite_existing, error);
  // A link, not a copy, so the image is not duplicated; its target is the cue's path with the .bin
  // extension.
  fs::create_symlink(fs::path(demoCue).replace_extension(".bin"), disc / "demo.bin", error);
  std::ofstream(disc / "demo.profile") << "vendor = BRINDLE\nproduct = DEMO CD-ROM\nspeed = " << speed << "\n"
                                       << faults;
  if (!fs::exists(disc / "demo.bin") || !fs::exists(disc / "demo.cue")) return false;
  setenv("BRINDLEWORTH_VDRIVES", (disc / "demo.cue").c_str(), 1);
  SetConfigDir(folder + "/config");
  LoadAspiLayer();
  Settings settings;
  RestoreProgramDefaults(settings);
  settings.NoEncoderRemind = 1;
  settings.CDDBQueryMode = 0;
  settings.CDText = 1;
  SetTextField(settings.OutModule, "Microsoft Waveform (*.wav)");
  SetTextField(settings.BaseOutDir, (folder + "/out").c_str());
  // Runs after the fixed choices, so it can override any of them.
  if (adjust) adjust(settings);
  return SaveSettings(settings);
}
