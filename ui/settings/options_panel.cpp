/*
 * Picks the panel class by the module's options dialog id, matched against each panel's template
 * constant. The MP3 panel also gets the module's display name, which it uses to decide which
 * controls to disable.
 */
#include "ui/settings/options_panel.h"

#include "ui/settings/aac_panel.h"
#include "ui/settings/acm_panel.h"
#include "ui/settings/ape_panel.h"
#include "ui/settings/cmdline_panel.h"
#include "ui/settings/mp3_panel.h"

OptionsPanel* CreateOptionsPanel(const OutputModule& module, const Settings& settings, QWidget* parent) {
  switch (module.OptionsDialogId) {
    case kMp3PanelTemplate: return new Mp3Panel(module.DisplayName, settings, parent);
    case kAcmPanelTemplate: return new AcmPanel(settings, parent);
    case kCmdLinePanelTemplate: return new CmdLinePanel(settings, parent);
    case kApePanelTemplate: return new ApePanel(settings, parent);
    case kAacPanelTemplate: return new AacPanel(settings, parent);
    default: return nullptr;
  }
}
