/*
 * Builds the Configuration sheet's five pages over the sheet's edited copy of the settings and
 * records how the sheet ended. The CD Drives page's busy callback and the Misc page's reset
 * callback both route through the sheet. While busy, accept and reject do nothing.
 */
#include "ui/settings/config_sheet.h"

#include <QDialogButtonBox>

#include "app/settings_session.h"
#include "i18n/text.h"
#include "ui/settings/cd_drives_page.h"
#include "ui/settings/freedb_page.h"
#include "ui/settings/misc_page.h"
#include "ui/settings/naming_page.h"
#include "ui/settings/paranoia_page.h"

ConfigSheet::ConfigSheet(QWidget* owner) : SettingsSheet(owner, kTextConfigSheetTitle, 700) {
  drives_ = new CdDrivesPage(Edited(), [this](bool busy) { SetBusy(busy); });
  AddPage(new NamingPage(Edited()), kTextPageNaming);
  AddPage(new FreedbPage(Edited()), kTextPageFreedb);
  AddPage(drives_, kTextPageCdDrives);
  AddPage(new ParanoiaPage(Edited()), kTextParanoia);
  AddPage(new MiscPage(Edited(),
                       [this] {
                         // reject is ignored while busy, so the outcome is set only when the sheet
                         // really closes.
                         reject();
                         if (!busy_) outcome_ = ConfigOutcome::Reset;
                       }),
          kTextPageMisc);
}

void ConfigSheet::SetBusy(bool busy) {
  busy_ = busy;
  // The whole button box is disabled, OK and Cancel alike.
  Buttons()->setEnabled(!busy);
}

// While a detection runs the sheet stays open (Escape and the window's close button included).
void ConfigSheet::accept() {
  if (!busy_) SettingsSheet::accept();
}

void ConfigSheet::reject() {
  if (!busy_) SettingsSheet::reject();
}

void ConfigSheet::Keep(const Settings& edited) {
  KeepConfigurationSettings(edited);
  // A page never shown reports no drive change, even though DriveChanged is false by default.
  outcome_ = drives_->WasShown() && drives_->DriveChanged() ? ConfigOutcome::DriveChanged : ConfigOutcome::Kept;
}

ConfigOutcome ShowConfigSheet(QWidget* owner) {
  ConfigSheet sheet(owner);
  sheet.exec();
  return sheet.Outcome();
}
