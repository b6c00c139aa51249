// The settings of a run: what the settings file holds and what the run uses. A front end may
// change gSettings for one run only (the CLI's --set, --image and --drive); a change the user
// means to keep goes into gStoredSettings and is saved from there, so no run's override is ever
// written to the file.
#pragma once
#include "config/settings.h"
#include "rip/rip_job.h"

// The settings as the settings file holds them (with this run's kept changes).
extern Settings gStoredSettings;

// Fresh defaults in settings, with the first drive found as the current drive (error 5 or 23
// when there is none).
void RestoreProgramDefaults(Settings& settings);
// Reads the settings file into gStoredSettings (defaults for what it lacks; a damaged file is
// reported in a warning box) and makes gSettings a copy of it. tellNoDrive: say so when no drive
// is found (a front end whose command needs none keeps quiet).
void LoadProgramSettings(bool tellNoDrive = true);
// Writes what changed in gStoredSettings since the settings file was read (or last written) into
// that file, keeping what other processes saved meanwhile; shows error 21 and returns false when
// it cannot.
bool SaveStoredSettings();
// Keeps what the Rip settings sheet stored on OK: edited becomes this run's settings and the kept
// ones (the desktop program has no run overrides), and BaseOutDir is derived from the edited
// OutputDir, so an unchanged path that shows the expanded folder template keeps the same base.
void KeepSheetSettings(const Settings& edited);
// Keeps what the Configuration sheet stored on OK: edited becomes this run's settings and the kept
// ones. The output folders stay as they are (the sheet does not edit them).
void KeepConfigurationSettings(const Settings& edited);
// "Reset to default settings": fresh defaults (the first drive found as the current drive; error 5
// or 23 when there is none) become the kept settings and this run's, and the disc is read again
// from that drive. Returns RefreshDisc's result (0: the caller shows error 4).
int ResetProgramSettings();
// Keeps what an ended job found (a detected read method) in gSettings and gStoredSettings and
// saves them. False only when that save failed (after error 21); true when nothing was found.
bool KeepRipOutcome(const RipOutcome& outcome);
