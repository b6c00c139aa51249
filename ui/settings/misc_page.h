// The Misc page of the Configuration sheet: frames per read, the ripping dialog's refresh rate,
// tag, playlist, cdplayer.ini, folder, WAV and CD-Text switches, and the reset to defaults.
#pragma once
#include <functional>
#include <vector>

#include "ui/settings/settings_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class MiscPage : public SettingsPage {
 public:
  // resetConfirmed runs when the user has confirmed "Reset to default settings".
  MiscPage(const Settings& settings, std::function<void()> resetConfirmed, QWidget* parent = nullptr);
  void Apply(Settings& settings) override;
  QPushButton* ResetButton() const { return reset_; }

 private:
  void AskReset();
  std::function<void()> resetConfirmed_;
  QLineEdit* maxRip_;
  QLineEdit* refresh_;
  // Each box with the setting it edits.
  std::vector<std::pair<QCheckBox*, uint32_t Settings::*>> switches_;
  QPushButton* reset_;
};
