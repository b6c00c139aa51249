// The MP3 settings panel shared by the MPEG Layer 3 and Windows Media Audio modules: bitrates, the
// bitrate mode, VBR quality, channel mode and frame bits, with the controls a module cannot use
// disabled.
#pragma once
#include "ui/settings/options_panel.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSlider;

constexpr int kMp3PanelTemplate = 400;

class Mp3Panel : public OptionsPanel {
  Q_OBJECT

 public:
  Mp3Panel(const QString& moduleName, const Settings& settings, QWidget* parent = nullptr);
  void Ok(Settings& settings) override;

 private:
  void EnableForMode();
  void DisableForModule(const QString& moduleName);

  QComboBox* minBitrate_;
  QComboBox* maxBitrate_;
  QButtonGroup* mode_;
  QLineEdit* average_;
  QSlider* quality_;
  QButtonGroup* channel_;
  QButtonGroup* frameBits_;
};
