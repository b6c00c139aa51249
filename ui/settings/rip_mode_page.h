// The Rip Mode page: fast reading or Paranoia.
#pragma once
#include "ui/settings/settings_page.h"

class QRadioButton;

class RipModePage : public SettingsPage {
 public:
  RipModePage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  QRadioButton* paranoia_;
};
