// The Rip settings sheet: six pages over a copy of the settings. OK stores the pages that were shown
// (the Directory page always is) and keeps the result; Cancel keeps nothing and tells the module's
// options panel to cancel.
#pragma once
#include <QDialog>
#include <vector>

#include "config/settings.h"

class OptionsPage;
class QTabWidget;
class SettingsPage;

class RipSheet : public QDialog {
  Q_OBJECT

 public:
  explicit RipSheet(QWidget* owner);
  QTabWidget* Tabs() const { return tabs_; }

  void accept() override;
  void reject() override;

 private:
  Settings edited_;
  QTabWidget* tabs_;
  std::vector<SettingsPage*> pages_;
};

// Shows the sheet; true when it was closed with OK, which requests the rip.
bool ShowRipSheet(QWidget* owner);
