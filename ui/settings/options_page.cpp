/*
 * Hosts the chosen module's options panel below the header. The panel is built on first showing,
 * rebuilt when the module changes, and handed OK through Apply.
 */
#include "ui/settings/options_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/settings/options_panel.h"

OptionsPage::OptionsPage(const Settings& settings, std::function<const OutputModule*()> chosenModule, QWidget* parent)
    : SettingsPage(parent), settings_(settings), chosenModule_(std::move(chosenModule)) {
  QVBoxLayout* layout = PageLayout(this, "Module Options");
  none_ = WithId(new QLabel(QStringLiteral("There are no options availabe for this output module"), this), 1601);
  layout->addWidget(none_);
  layout->addStretch();
  TranslateDialog(this, 1600);
}

void OptionsPage::FirstShown() { ShowModuleOptions(); }

void OptionsPage::ShowModuleOptions() {
  const OutputModule* module = chosenModule_();
  // With no module the page keeps showing only its label.
  if (!module) return;
  panel_ = CreateOptionsPanel(*module, settings_, this);
  none_->setVisible(!panel_);
  if (!panel_) return;
  // Index 1 is just after the header that PageLayout added, above the label.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, panel_);
  panel_->show();
  // The sheet grows at once to the panel's minimum size rather than squeezing it.
  if (QLayout* sheet = window()->layout()) sheet->activate();
}

// A page not yet shown only drops its panel; FirstShown builds the new one later.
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
