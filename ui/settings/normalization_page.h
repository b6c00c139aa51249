// The Normalization page: the check box and the percentage, as a slider and a field kept in step.
#pragma once
#include "ui/settings/settings_page.h"

class QCheckBox;
class QLineEdit;
class QSlider;

class NormalizationPage : public SettingsPage {
 public:
  NormalizationPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  QCheckBox* normalize_;
  QSlider* percent_;
  QLineEdit* field_;
};
