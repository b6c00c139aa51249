// The Rip Mode page: fast reading, Paranoia, or verified (fast, then Paranoia for what the
// database does not confirm).
#pragma once
#include "ui/settings/settings_page.h"

class QRadioButton;

class RipModePage : public SettingsPage {
 public:
  RipModePage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  QRadioButton* paranoia_;
  QRadioButton* verified_;
};
