/*
 * Builds the Rip sheet's pages over the sheet's edited settings and links the Format page to the
 * Options page. The Options page is made first so that Format's change callback can hold it.
 * Options reaches Format through this and reads format_ only when the callback is called, by which
 * time both pages exist. Tab order follows the AddPage calls, not the order of creation.
 */
#include "ui/settings/rip_sheet.h"

#include <QTabWidget>

#include "app/settings_session.h"
#include "i18n/text.h"
#include "ui/settings/directory_page.h"
#include "ui/settings/format_page.h"
#include "ui/settings/normalization_page.h"
#include "ui/settings/options_page.h"
#include "ui/settings/post_process_page.h"
#include "ui/settings/rip_mode_page.h"

RipSheet::RipSheet(QWidget* owner) : SettingsSheet(owner, kTextRipSheetTitle, 200) {
  // The Options page shows the panel of the module chosen on the Format page, stored or not.
  auto* options = new OptionsPage(
      Edited(), [this] { return format_->ChosenModule(); }, Tabs());
  format_ = new FormatPage(
      Edited(), [options] { options->ModuleChanged(); }, Tabs());
  AddPage(new DirectoryPage(Edited(), Tabs()), kTextPageDirectory);
  AddPage(new RipModePage(Edited(), Tabs()), kTextRipMode);
  AddPage(format_, kTextPageFormat);
  AddPage(options, kTextPageOptions);
  AddPage(new NormalizationPage(Edited(), Tabs()), kTextPageNormalization);
  AddPage(new PostProcessPage(Edited(), Tabs()), kTextPagePostProcess);
}

void RipSheet::Keep(const Settings& edited) { KeepSheetSettings(edited); }

bool ShowRipSheet(QWidget* owner) {
  RipSheet sheet(owner);
  // The sheet lives on the stack, and exec blocks until it closes.
  return sheet.exec() == QDialog::Accepted;
}
