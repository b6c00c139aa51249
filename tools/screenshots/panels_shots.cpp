#include "tools/screenshots/panels_shots.h"

#include <QApplication>
#include <QTabWidget>
#include <cstring>

#include "config/settings.h"
#include "output/modules/registry.h"
#include "ui/settings/rip_sheet.h"

namespace {

// The registered module with the options dialog (and, where given, the name); null when none is.
const OutputModule* ModuleWith(uint32_t dialogId, const char* name) {
  for (const ModuleSlot& slot : gModuleRegistry.Slots)
    if (slot.Descriptor->OptionsDialogId == dialogId && (!name || std::strcmp(slot.Descriptor->DisplayName, name) == 0))
      return slot.Descriptor;
  return nullptr;
}

}  // namespace

void ShootModulePanels(QWidget* owner, const QString& folder, const QString& suffix) {
  constexpr int kOptionsPage = 3;
  // Found by their panels, since the language may translate a module's name.
  const struct {
    uint32_t DialogId;
    const char* Module;
    const char* Name;
  } panels[] = {{400, "Windows Media Audio (*.wma)", "wma"},
                {2000, nullptr, "cmdline"},
                {3000, nullptr, "ape"},
                {3300, nullptr, "aac"}};
  const Settings kept = gSettings;
  SetTextField(gSettings.CmdProfile, "flac");  // a profile of the shipped cmdline.ini
  for (const auto& panel : panels) {
    const OutputModule* module = ModuleWith(panel.DialogId, panel.Module);
    if (!module) continue;
    SetTextField(gSettings.OutModule, module->DisplayName);
    RipSheet sheet(owner);
    sheet.Tabs()->setCurrentIndex(kOptionsPage);
    sheet.adjustSize();
    sheet.show();
    QApplication::processEvents();
    sheet.grab().save(QStringLiteral("%1/rip-options-%2%3.png").arg(folder, QLatin1String(panel.Name), suffix));
    sheet.reject();
  }
  gSettings = kept;
}
