// A settings sheet: tabbed pages over a copy of the settings, with OK and Cancel. OK lets every
// page that was shown store its controls into the copy, in page order, and hands the copy to
// Keep; Cancel stores nothing and tells the shown pages so.
#pragma once
#include <QDialog>
#include <vector>

#include "config/settings.h"

class QDialogButtonBox;
class QTabWidget;
class SettingsPage;

class SettingsSheet : public QDialog {
  Q_OBJECT

 public:
  // titleId: the caption's text id; buttonsTemplate: the language section that translates OK (1)
  // and Cancel (2), the first page's template.
  SettingsSheet(QWidget* owner, int titleId, int buttonsTemplate);
  QTabWidget* Tabs() const { return tabs_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  void accept() override;
  void reject() override;

 protected:
  // The copy the pages edit.
  Settings& Edited() { return edited_; }
  void AddPage(SettingsPage* page, int titleId);
  // Keeps what the shown pages stored.
  virtual void Keep(const Settings& edited) = 0;

 private:
  Settings edited_;
  QTabWidget* tabs_;
  QDialogButtonBox* buttons_;
  std::vector<SettingsPage*> pages_;
};
