// The Monkey's Audio panel: the compression level, and a link to the codec's home page.
#pragma once
#include "ui/settings/options_panel.h"

class QComboBox;

constexpr int kApePanelTemplate = 3000;

class ApePanel : public OptionsPanel {
 public:
  ApePanel(const Settings& settings, QWidget* parent = nullptr);
  void Ok(Settings& settings) override;

 private:
  QComboBox* level_;
};
