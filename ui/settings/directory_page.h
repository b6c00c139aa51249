// The Directory page: the output path (the base folder with the expanded folder template) and
// Browse. Always shown first, so OK always stores it.
#pragma once
#include "ui/settings/settings_page.h"

class QLineEdit;

class DirectoryPage : public SettingsPage {
 public:
  DirectoryPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  void Browse();
  QLineEdit* path_;
};
