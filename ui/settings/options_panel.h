// An output module's options panel, hosted on the Options page of the Rip settings sheet. It fills
// its controls from the settings when made; OK stores them, Cancel (deleting it) stores nothing.
#pragma once
#include <QWidget>

#include "config/settings.h"
#include "output/include/brindleworth_plugin.h"

class OptionsPanel : public QWidget {
 public:
  using QWidget::QWidget;
  virtual void Ok(Settings& settings) = 0;
};

// The panel of the module's options dialog id, or null when the module has none the program knows.
OptionsPanel* CreateOptionsPanel(const OutputModule& module, const Settings& settings, QWidget* parent);
