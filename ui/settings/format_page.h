// The Format page: the output module list and the link to the encoder downloads. Choosing a module
// makes it the current one at once and tells the sheet, which swaps the Options page's panel.
#pragma once
#include <functional>

#include "ui/settings/settings_page.h"

class QComboBox;

class FormatPage : public SettingsPage {
 public:
  FormatPage(const Settings& settings, std::function<void()> moduleChosen, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  QComboBox* modules_;
};
