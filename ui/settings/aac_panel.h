// The AAC panel: MPEG version, object type, output format, temporal noise shaping, mid/side coding,
// the bitrate per channel and the maximum bandwidth.
#pragma once
#include "ui/settings/options_panel.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

constexpr int kAacPanelTemplate = 3300;

class AacPanel : public OptionsPanel {
 public:
  AacPanel(const Settings& settings, QWidget* parent = nullptr);
  void Ok(Settings& settings) override;

 private:
  QButtonGroup* version_;
  QButtonGroup* objectType_;
  QButtonGroup* format_;
  QCheckBox* tns_;
  QCheckBox* midSide_;
  QLineEdit* bitrate_;
  QLineEdit* bandwidth_;
};
