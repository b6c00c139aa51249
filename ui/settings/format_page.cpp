/*
 * Builds the Format page from the module registry. Each slot's display name becomes one combo item
 * in registry order, and the stored module is selected by its exact name. Only a user's choice in
 * the combo calls moduleChosen, because the connection is made on activated.
 */
#include "ui/settings/format_page.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "output/modules/registry.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/link_button.h"
#include "ui/links.h"
#include "ui/qt_text.h"

FormatPage::FormatPage(const Settings& settings, std::function<void()> moduleChosen, QWidget* parent)
    : SettingsPage(parent) {
  SetHelpTopic(this, "format.htm");
  QVBoxLayout* layout = PageLayout(this, "Output Format");
  auto* row = new QHBoxLayout;
  row->addWidget(WithId(new QLabel(QStringLiteral("Module:"), this), 303));
  modules_ = WithId(new QComboBox(this), 301);
  for (const ModuleSlot& slot : gModuleRegistry.Slots)
    modules_->addItem(QString::fromUtf8(slot.Descriptor->DisplayName));
  // A stored name that is not listed gives -1, so no item is selected.
  modules_->setCurrentIndex(
      modules_->findText(QString::fromUtf8(settings.OutModule), Qt::MatchExactly | Qt::MatchCaseSensitive));
  row->addWidget(modules_, 1);
  layout->addLayout(row);
  auto* link = WithId(new LinkButton(QStringLiteral("Tolvane"), this), 302);
  // This connection has no context object, so it is not removed when the page is destroyed.
  connect(link, &QPushButton::clicked,
          [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kEncoderDownloadUrl))); });
  layout->addWidget(link, 0, Qt::AlignHCenter);
  layout->addStretch();
  TranslateDialog(this, 300);
  connect(modules_, &QComboBox::activated, this, std::move(moduleChosen));
}

// The module is looked up by the display text shown in the combo.
const OutputModule* FormatPage::ChosenModule() const { return OutputModuleNamed(S(modules_->currentText()).c_str()); }

// The display name itself is what goes into OutModule.
void FormatPage::Apply(Settings& settings) { SetTextField(settings.OutModule, S(modules_->currentText()).c_str()); }
