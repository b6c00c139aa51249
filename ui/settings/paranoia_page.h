// The Paranoia page of the Configuration sheet: the error-correction level (cdparanoia's mode
// flags) and the number of retries.
#pragma once
#include "ui/settings/settings_page.h"

class QLineEdit;
class QRadioButton;

class ParanoiaPage : public SettingsPage {
 public:
  ParanoiaPage(const Settings& settings, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;

 private:
  struct Level {
    QRadioButton* Radio;
    uint32_t Mode;
  };
  // In the order Apply tests them.
  Level levels_[4];
  QLineEdit* retries_;
};
