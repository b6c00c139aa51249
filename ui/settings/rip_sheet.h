// The Rip settings sheet: six pages over a copy of the settings. OK stores the pages that were shown
// (the Directory page always is) and keeps the result; Cancel keeps nothing and tells the module's
// options panel to cancel.
#pragma once
#include "ui/settings/settings_sheet.h"

class FormatPage;

class RipSheet : public SettingsSheet {
  Q_OBJECT

 public:
  explicit RipSheet(QWidget* owner);

 protected:
  void Keep(const Settings& edited) override;

 private:
  FormatPage* format_ = nullptr;
};

// Shows the sheet; true when it was closed with OK, which requests the rip.
bool ShowRipSheet(QWidget* owner);
