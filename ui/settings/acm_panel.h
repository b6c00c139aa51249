// The Audio Compression Manager's options panel: the codec and one of its formats that the CD's
// audio converts into, remembered by name, with the codec's details and icon.
#pragma once
#include "ui/settings/options_panel.h"

class QComboBox;
class QLabel;

constexpr int kAcmPanelTemplate = 2900;

class AcmPanel : public OptionsPanel {
  Q_OBJECT

 public:
  AcmPanel(const Settings& settings, QWidget* parent = nullptr);
  void Ok(Settings& settings) override;

 private:
  // Shows the codec's details and icon and lists its formats, none selected.
  void FillFormats(const QString& codec);

  QComboBox* codec_;
  QComboBox* format_;
  QLabel* details_;
  QLabel* icon_;
};
