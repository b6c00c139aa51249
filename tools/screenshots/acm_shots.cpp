/*
 * Takes one picture of the Rip settings sheet's fourth tab with the ACM module, codec and format
 * chosen in the global settings, which are put back afterwards.
 */
#include "tools/screenshots/acm_shots.h"

#include <QTabWidget>

#include "config/settings.h"
#include "ui/main_window.h"
#include "ui/settings/rip_sheet.h"

void ShootAcmPanel(MainWindow& main, void (*save)(QWidget* window, const char* name)) {
  // A whole copy, restored once the sheet has closed, so later pictures see the earlier settings
  // again.
  const Settings kept = gSettings;
  SetTextField(gSettings.OutModule, "Audio Compression Manager (*.wav)");
  SetTextField(gSettings.ACMCodec, "MS-ADPCM");
  SetTextField(gSettings.ACMFormat, "44,100 kHz, 4 Bit, Stereo");
  {
    RipSheet sheet(&main);
    sheet.Tabs()->setCurrentIndex(3);  // Directory, Rip Mode, Format, Options, ...
    save(&sheet, "rip-sheet-options-acm");
    sheet.reject();
  }
  gSettings = kept;
}
