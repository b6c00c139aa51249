// The command-line encoder panel: the profiles of cmdline.ini (choose, make, save, delete; saving and
// deleting write the file at once, whatever the sheet's OK or Cancel), the chosen profile's encoder,
// parameter template and extension, and whether the intermediate WAV file is deleted.
#pragma once
#include "ui/settings/options_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

constexpr int kCmdLinePanelTemplate = 2000;

class CmdLinePanel : public OptionsPanel {
 public:
  CmdLinePanel(const Settings& settings, QWidget* parent = nullptr);
  void Ok(Settings& settings) override;

  // The profile buttons' work, also what the buttons run.
  void NewProfile();
  void SaveProfile();
  void DeleteProfile();

 private:
  // Lists the profiles of the file and selects the one named, showing its fields.
  void ListProfiles(const QString& selected);
  void ShowProfile(const QString& name);
  void Browse();
  void ShowFailure(bool failed);

  QComboBox* profiles_;
  QLineEdit* program_;
  QLineEdit* params_;
  QLineEdit* ext_;
  QCheckBox* deleteIntermediate_;
  QPushButton* deleteButton_;
  QLabel* failure_;
};
