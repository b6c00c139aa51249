/*
 * Builds the freedb page from the edited settings. Text fields are limited to their settings
 * buffers, and the query mode is mapped onto three radio buttons. Apply writes every control back.
 * Sites opens a modal dialog whose chosen address replaces the server field.
 */
#include "ui/settings/freedb_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/settings_store.h"
#include "i18n/text.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"
#include "ui/settings/page_fields.h"
#include "ui/settings/sites_dialog.h"

FreedbPage::FreedbPage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "freedb.htm");
  QVBoxLayout* layout = PageLayout(this, "freedb Access");
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The limit is the size of CDDBServer minus the terminating zero.
  server_ = AddTextRow(this, grid, 0, 612, "Address:", 601, Q(settings.CDDBServer),
                       static_cast<int>(sizeof settings.CDDBServer) - 1);
  sites_ = WithId(new QPushButton(QStringLiteral("Sites..."), this), 1801);
  connect(sites_, &QPushButton::clicked, this, [this] { ChooseSite(); });
  grid->addWidget(sites_, 0, 2, 1, 2);
  // The proxy fields stay enabled whatever the check box says.
  useProxy_ = NewCheckBox(this, 608, "Proxy:", settings.UseProxy);
  proxy_ = WithId(new QLineEdit(Q(settings.Proxy), this), 609);
  proxy_->setMaxLength(static_cast<int>(sizeof settings.Proxy) - 1);
  grid->addWidget(useProxy_, 1, 0);
  grid->addWidget(proxy_, 1, 1);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Port:"), this), 613), 1, 2);
  proxyPort_ = WithId(new QLineEdit(Number(settings.ProxyPort), this), 610);
  // The port field is as wide as seven zeros plus twelve pixels of padding.
  proxyPort_->setMaximumWidth(proxyPort_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  grid->addWidget(proxyPort_, 1, 3);
  // The e-mail field takes at most 39 characters.
  email_ = AddTextRow(this, grid, 2, 614, "Email:", 602, Q(settings.CDDBEmail), 39);
  grid->setColumnStretch(1, 1);

  auto* query = WithId(new QGroupBox(QStringLiteral("Query freedb"), this), 615);
  auto* queryLayout = new QVBoxLayout(query);
  always_ = WithId(new QRadioButton(QStringLiteral("...each time a new CD is detected (default)"), query), 604);
  ask_ = WithId(new QRadioButton(QStringLiteral("Ask"), query), 605);
  never_ = WithId(new QRadioButton(QStringLiteral("Never"), query), 606);
  for (QRadioButton* radio : {always_, ask_, never_}) queryLayout->addWidget(radio);
  // Mode 1 checks the first radio button, 2 checks Ask and 0 checks Never. Any other value leaves
  // all three unchecked.
  always_->setChecked(settings.CDDBQueryMode == 1);
  ask_->setChecked(settings.CDDBQueryMode == 2);
  never_->setChecked(settings.CDDBQueryMode == 0);
  layout->addWidget(query);
  silent_ = NewCheckBox(this, 603, "Silent operation. (Do not interrupt user upon error)", settings.CDDBSilent);
  compilations_ = NewCheckBox(this, 607, "Auto-detect compilations", settings.CompilationDetect);
  cache_ = NewCheckBox(this, 611, "Cache entries after request", settings.AutoSaveCDDBResult);
  for (QCheckBox* box : {silent_, compilations_, cache_}) layout->addWidget(box);
  layout->addStretch();
  TranslateDialog(this, 600);
}

void FreedbPage::ChooseSite() {
  // The button shows the Connect text while the modal dialog runs, and Sites again once it closes,
  // whether or not a site was chosen.
  sites_->setText(Text(kTextConnect));
  // The dialog is given gSettings, not the values now in this page's fields.
  SitesDialog dialog(this, gSettings, kDefaultCDDBServer);
  if (dialog.exec() == QDialog::Accepted) server_->setText(dialog.ChosenSite());
  sites_->setText(Text(kTextSites));
}

void FreedbPage::Apply(Settings& settings) {
  SetTextField(settings.CDDBServer, S(server_->text()).c_str());
  settings.UseProxy = useProxy_->isChecked();
  SetTextField(settings.Proxy, S(proxy_->text()).c_str());
  // UnsignedValue turns the port field's text into a number.
  settings.ProxyPort = UnsignedValue(proxyPort_);
  SetTextField(settings.CDDBEmail, S(email_->text()).c_str());
  // With no radio button checked, which can happen only when the loaded mode was none of 0, 1 or
  // 2, CDDBQueryMode is left as it was.
  if (always_->isChecked())
    settings.CDDBQueryMode = 1;
  else if (ask_->isChecked())
    settings.CDDBQueryMode = 2;
  else if (never_->isChecked())
    settings.CDDBQueryMode = 0;
  settings.CDDBSilent = silent_->isChecked();
  settings.CompilationDetect = compilations_->isChecked();
  settings.AutoSaveCDDBResult = cache_->isChecked();
}
