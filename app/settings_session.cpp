/*
 * Keeps two sets of settings, gStoredSettings for the file and gSettings for the run, plus a
 * private copy of what the file held. The functions here move changes between them: loading,
 * saving, keeping sheet edits and rip findings, and resetting to defaults.
 */
#include "app/settings_session.h"

#include <string>

#include "app/disc_texts.h"
#include "app/drive_select.h"
#include "config/settings_store.h"
#include "host/host.h"
#include "naming/folders.h"

Settings gStoredSettings;

namespace {

// The stored settings as this process last read or wrote the file: a save writes only what
// changed since, so that it keeps what another process saved meanwhile.
Settings gSettingsOnDisk;

}  // namespace

void RestoreProgramDefaults(Settings& settings) { RestoreDefaults(settings, ProbeFirstDrive()); }

void LoadProgramSettings(bool tellNoDrive) {
  std::string damage;
  LoadSettings(gStoredSettings, ProbeFirstDrive(tellNoDrive), &damage);
  // The snapshot is taken right after the read, so the next save compares against exactly what the
  // file held.
  gSettingsOnDisk = gStoredSettings;
  if (!damage.empty()) GetHost().ShowMessage("Brindleworth", damage, MessageIcon::Warning);
  // gSettings is copied after the warning, so the run starts from the loaded file plus its
  // defaults.
  gSettings = gStoredSettings;
}

bool SaveStoredSettings() {
  std::string reason;
  // The snapshot is updated only after a successful write, so a failed save is compared against
  // the old file contents next time.
  if (SaveSettings(gStoredSettings, &reason, &gSettingsOnDisk)) {
    gSettingsOnDisk = gStoredSettings;
    return true;
  }
  ShowErrorDetail(kErrorSaveSettings, reason);
  return false;
}

bool KeepRipOutcome(const RipOutcome& outcome) {
  // When nothing was found there is nothing to save, and that counts as success.
  if (!KeepRipFindings(outcome, gSettings)) return true;
  // Only ReadMethod moves into the kept settings, so other overrides of this run stay out of the
  // file.
  gStoredSettings.ReadMethod = gSettings.ReadMethod;
  return SaveStoredSettings();
}

void KeepSheetSettings(const Settings& edited) {
  gSettings = edited;
  // The folder is derived on gSettings before the copy, so the kept settings get the same
  // BaseOutDir.
  ApplyOutputFolder(gSettings, gTrackList, edited.OutputDir);
  gStoredSettings = gSettings;
}

void KeepConfigurationSettings(const Settings& edited) {
  gSettings = edited;
  gStoredSettings = gSettings;
}

int ResetProgramSettings() {
  RestoreProgramDefaults(gStoredSettings);
  gSettings = gStoredSettings;
  // The disc is read again, because the defaults may have made a different drive current.
  return RefreshDisc(kRefreshToc);
}
