// The Options page: hosts the current output module's options panel, made when the page is first
// shown or when another module is chosen after that; tells the panel OK or Cancel with the sheet.
#pragma once
#include "ui/settings/settings_page.h"

class OptionsPanel;
class QLabel;

class OptionsPage : public SettingsPage {
 public:
  OptionsPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;
  void Reset() override;
  // Another module became current: the open panel is cancelled and the new module's one shown.
  void ModuleChanged();
  OptionsPanel* Panel() const { return panel_; }

 protected:
  void FirstShown() override;

 private:
  void ShowModuleOptions();
  const Settings& settings_;
  QLabel* none_;
  OptionsPanel* panel_ = nullptr;
};
