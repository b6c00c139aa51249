#include "ui/settings/options_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "output/modules/registry.h"
#include "ui/dialog_text.h"
#include "ui/settings/options_panel.h"

OptionsPage::OptionsPage(const Settings& settings, QWidget* parent) : SettingsPage(parent), settings_(settings) {
  QVBoxLayout* layout = PageLayout(this, "Module Options");
  none_ = WithId(new QLabel(QStringLiteral("There are no options availabe for this output module"), this), 1601);
  layout->addWidget(none_);
  layout->addStretch();
  TranslateDialog(this, 1600);
}

void OptionsPage::FirstShown() { ShowModuleOptions(); }

void OptionsPage::ShowModuleOptions() {
  const auto& modules = gModuleRegistry.Slots;
  const int current = gModuleRegistry.Current;
  if (current < 0 || current >= static_cast<int>(modules.size())) return;
  panel_ = CreateOptionsPanel(*modules[current].Descriptor, settings_, this);
  none_->setVisible(!panel_);
  if (!panel_) return;
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, panel_);
  panel_->show();
  // The sheet grows at once to the panel's minimum size rather than squeezing it.
  if (QLayout* sheet = window()->layout()) sheet->activate();
}

void OptionsPage::ModuleChanged() {
  Reset();
  if (WasShown()) ShowModuleOptions();
}

void OptionsPage::Apply(Settings& settings) {
  if (panel_) panel_->Ok(settings);
}

void OptionsPage::Reset() {
  delete panel_;
  panel_ = nullptr;
  none_->show();
}
