/*
 * Builds the codec and format choices from the lookup's codec names, restores the remembered pair
 * by their text, and refills the formats whenever the user picks a codec. Ok stores both choices
 * by their visible text.
 */
#include "ui/settings/acm_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>

#include "output/modules/acm_lookup.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"

AcmPanel::AcmPanel(const Settings& settings, QWidget* parent) : OptionsPanel(parent) {
  SetHelpTopic(this, "options.htm");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  codec_ = WithId(new QComboBox(this), 2901);
  format_ = WithId(new QComboBox(this), 2902);
  codec_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  format_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Codec:"), this), 2904), 0, 0);
  grid->addWidget(codec_, 0, 1);
  grid->addWidget(WithId(new QLabel(QStringLiteral("Format:"), this), 2905), 1, 0);
  grid->addWidget(format_, 1, 1);

  auto* box = WithId(new QGroupBox(QStringLiteral("Codec Details"), this), 2906);
  auto* row = new QHBoxLayout(box);
  icon_ = WithId(new QLabel(box), 2907);
  icon_->setFixedSize(32, 32);
  details_ = WithId(new QLabel(box), 2903);
  details_->setWordWrap(true);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(icon_, 0, Qt::AlignTop);
  row->addWidget(details_, 1);
  grid->addWidget(box, 2, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
  TranslateDialog(this, kAcmPanelTemplate);

  const QString chosen = Q(settings.ACMCodec);
  for (const std::string& name : AcmCodecNames()) codec_->addItem(Q(name));
  // Exact, case-sensitive match; a remembered codec that is not listed leaves nothing selected and
  // the format list empty.
  codec_->setCurrentIndex(codec_->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
  if (codec_->currentIndex() >= 0) {
    FillFormats(chosen);
    // The first format that begins with the remembered one, without regard to case.
    format_->setCurrentIndex(format_->findText(Q(settings.ACMFormat), Qt::MatchStartsWith));
  }
  // activated fires only on a user's choice, not on the setCurrentIndex above, so a newly picked
  // codec starts from its first format.
  connect(codec_, &QComboBox::activated, this, [this] {
    FillFormats(codec_->currentText());
    format_->setCurrentIndex(format_->count() > 0 ? 0 : -1);
  });
}

void AcmPanel::FillFormats(const QString& codec) {
  const AcmCodecText text = AcmCodecTextOf(S(codec));
  details_->setText(Q(text.Details));
  // Used when the theme has no icon under the codec's icon name.
  const QIcon fallback = style()->standardIcon(QStyle::SP_MediaVolume);
  icon_->setPixmap(QIcon::fromTheme(Q(text.Icon), fallback).pixmap(32, 32));
  format_->clear();
  for (const std::string& format : AcmConvertibleFormats(S(codec))) format_->addItem(Q(format));
  // No format is selected here; each caller picks one.
  format_->setCurrentIndex(-1);
}

void AcmPanel::Ok(Settings& settings) {
  // An unselected combo box gives an empty text, and that is what gets stored.
  SetTextField(settings.ACMCodec, S(codec_->currentText()).c_str());
  SetTextField(settings.ACMFormat, S(format_->currentText()).c_str());
}
