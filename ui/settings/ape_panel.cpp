#include "ui/settings/ape_panel.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

#include "ui/dialog_text.h"
#include "ui/link_button.h"
#include "ui/links.h"

ApePanel::ApePanel(const Settings& settings, QWidget* parent) : OptionsPanel(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Compression level:"), this), 3002), 0, 0);
  level_ = WithId(new QComboBox(this), 3001);
  // The level names are the codec's own, so they stay untranslated.
  level_->addItems(
      {QStringLiteral("Fast"), QStringLiteral("Normal"), QStringLiteral("High"), QStringLiteral("Extra High")});
  // Levels are stored in thousands (1000 Fast .. 4000 Extra High); one below 1000 or from 5000 on
  // selects nothing.
  const uint32_t entry = settings.MACLevel / 1000;
  level_->setCurrentIndex(entry >= 1 && entry <= 4 ? static_cast<int>(entry - 1) : -1);
  grid->addWidget(level_, 0, 1);
  grid->setColumnStretch(2, 1);
  auto* link = WithId(new LinkButton(QStringLiteral("Monkey's Audio home page"), this), 302);
  connect(link, &QPushButton::clicked, [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kApeHomepageUrl))); });
  grid->addWidget(link, 1, 0, 1, 3, Qt::AlignHCenter);
  TranslateDialog(this, kApePanelTemplate);
}

void ApePanel::Ok(Settings& settings) {
  // With no level selected (a stored value that is none of the four) the old value stays.
  if (level_->currentIndex() >= 0) settings.MACLevel = static_cast<uint32_t>(level_->currentIndex() + 1) * 1000;
}
