/*
 * Runs a modal settings sheet. The sheet edits a copy of gSettings taken when it is built, and
 * pages are added in the order their tabs appear. OK asks each page that was shown to store its
 * controls into that copy, then hands the copy to Keep. Cancel only tells the shown pages to
 * reset, so gSettings itself is never touched here.
 */
#include "ui/settings/settings_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/qt_text.h"
#include "ui/settings/settings_page.h"

// edited_ is copied from gSettings once, here, so changes made to gSettings while the sheet is
// open never reach the pages.
SettingsSheet::SettingsSheet(QWidget* owner, int titleId, int buttonsTemplate) : QDialog(owner), edited_(gSettings) {
  setWindowTitle(Text(titleId));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->tabBar()->setUsesScrollButtons(false);  // every page's tab in sight
  layout->addWidget(tabs_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  WithId(buttons_->button(QDialogButtonBox::Ok), 1);
  WithId(buttons_->button(QDialogButtonBox::Cancel), 2);
  TranslateDialog(buttons_, buttonsTemplate);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
}

void SettingsSheet::AddPage(SettingsPage* page, int titleId) {
  pages_.push_back(page);
  tabs_->addTab(page, Text(titleId));
}

void SettingsSheet::accept() {
  // A page that was never shown has not filled its controls, so storing them would overwrite the
  // copy with blank values. Such pages leave their part of the copy as it was loaded.
  for (SettingsPage* page : pages_)
    if (page->WasShown()) page->Apply(edited_);
  // Keep runs after every shown page has stored its values, and before the dialog closes.
  Keep(edited_);
  QDialog::accept();
}

void SettingsSheet::reject() {
  for (SettingsPage* page : pages_)
    if (page->WasShown()) page->Reset();
  QDialog::reject();
}
