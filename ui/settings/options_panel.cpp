#include "ui/settings/options_panel.h"

#include "ui/settings/acm_panel.h"
#include "ui/settings/mp3_panel.h"

OptionsPanel* CreateOptionsPanel(const OutputModule& module, const Settings& settings, QWidget* parent) {
  switch (module.OptionsDialogId) {
    case kMp3PanelTemplate: return new Mp3Panel(module.DisplayName, settings, parent);
    case kAcmPanelTemplate: return new AcmPanel(settings, parent);
    default: return nullptr;
  }
}
