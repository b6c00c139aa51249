#include "ui/settings/rip_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/settings_session.h"
#include "i18n/text.h"
#include "ui/qt_text.h"
#include "ui/settings/directory_page.h"
#include "ui/settings/format_page.h"
#include "ui/settings/normalization_page.h"
#include "ui/settings/options_page.h"
#include "ui/settings/post_process_page.h"
#include "ui/settings/rip_mode_page.h"

RipSheet::RipSheet(QWidget* owner) : QDialog(owner), edited_(gSettings) {
  setWindowTitle(Text(kTextRipSheetTitle));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->tabBar()->setUsesScrollButtons(false);  // every page's tab in sight
  auto* options = new OptionsPage(edited_, tabs_);
  pages_ = {new DirectoryPage(edited_, tabs_), new RipModePage(edited_, tabs_),
            new FormatPage(edited_, [options] { options->ModuleChanged(); }, tabs_), options,
            new NormalizationPage(edited_, tabs_), new PostProcessPage(edited_, tabs_)};
  const int titles[] = {kTextPageDirectory, kTextRipMode, kTextPageFormat, kTextPageOptions, kTextPageNormalization,
                        kTextPagePostProcess};
  for (size_t i = 0; i < pages_.size(); ++i) tabs_->addTab(pages_[i], Text(titles[i]));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void RipSheet::accept() {
  for (SettingsPage* page : pages_)
    if (page->WasShown()) page->Apply(edited_);
  KeepSheetSettings(edited_);
  QDialog::accept();
}

void RipSheet::reject() {
  for (SettingsPage* page : pages_)
    if (page->WasShown()) page->Reset();
  QDialog::reject();
}

bool ShowRipSheet(QWidget* owner) {
  RipSheet sheet(owner);
  return sheet.exec() == QDialog::Accepted;
}
