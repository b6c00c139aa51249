// The Format page: the output module list and the link to the encoder downloads. Choosing a module
// tells the sheet, which swaps the Options page's panel; the choice stays on the page until OK
// stores it into OutModule.
#pragma once
#include <functional>

#include "ui/settings/settings_page.h"

class QComboBox;
struct OutputModule;

class FormatPage : public SettingsPage {
 public:
  FormatPage(const Settings& settings, std::function<void()> moduleChosen, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;
  // The module chosen in the list: RAW while none is; null while no module is registered.
  const OutputModule* ChosenModule() const;

 private:
  QComboBox* modules_;
};
