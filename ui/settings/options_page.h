// The Options page: hosts the options panel of the module chosen on the Format page, made when the
// page is first shown or when another module is chosen after that; tells the panel OK or Cancel
// with the sheet.
#pragma once
#include <functional>

#include "ui/settings/settings_page.h"

class OptionsPanel;
class QLabel;
struct OutputModule;

class OptionsPage : public SettingsPage {
 public:
  // chosenModule: the module whose panel to show (null: none).
  OptionsPage(const Settings& settings, std::function<const OutputModule*()> chosenModule, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;
  void Reset() override;
  // Another module was chosen: the open panel is cancelled and the new module's one shown.
  void ModuleChanged();
  OptionsPanel* Panel() const { return panel_; }

 protected:
  void FirstShown() override;

 private:
  void ShowModuleOptions();
  const Settings& settings_;
  std::function<const OutputModule*()> chosenModule_;
  QLabel* none_;
  OptionsPanel* panel_ = nullptr;
};
