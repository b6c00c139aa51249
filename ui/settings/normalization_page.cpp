/*
 * Shows the normalize switch and a percentage that can be edited with either a slider or a field,
 * each copying its changes into the other. Apply stores the check and the slider's value.
 */
#include "ui/settings/normalization_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialog_text.h"
#include "ui/help.h"

NormalizationPage::NormalizationPage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "normalization.htm");
  QVBoxLayout* layout = PageLayout(this, "Normalization");
  normalize_ = WithId(new QCheckBox(QStringLiteral("Normalize to..."), this), 1901);
  layout->addWidget(normalize_);
  auto* row = new QHBoxLayout;
  percent_ = WithId(new QSlider(Qt::Horizontal, this), 1902);
  percent_->setRange(0, 100);
  percent_->setTickInterval(5);
  percent_->setTickPosition(QSlider::TicksBelow);
  field_ = WithId(new QLineEdit(this), 1903);
  field_->setMaximumWidth(50);
  row->addWidget(percent_, 1);
  row->addWidget(field_);
  row->addWidget(WithId(new QLabel(QStringLiteral("%"), this), 1904));
  layout->addLayout(row);
  layout->addStretch();
  TranslateDialog(this, 1900);
  normalize_->setChecked(settings.Normalize);
  percent_->setValue(static_cast<int>(settings.NormalizePercent));
  // The values are set before the connections, so loading them triggers no copying. A stored
  // percentage above 100 shows as is in the field while the slider clamps to 100, and Apply stores
  // the 100.
  field_->setText(QString::number(settings.NormalizePercent));
  // The slider keeps itself within its range, so a larger number typed moves it to 100.
  connect(field_, &QLineEdit::textChanged, this,
          [this](const QString& text) { percent_->setValue(static_cast<int>(std::min(text.toUInt(), 100u))); });
  // The copying ends because the slider signals only a changed value: typing 150 sets 100, whose
  // signal writes "100" back to the field, which sets 100 again with no further signal.
  connect(percent_, &QSlider::valueChanged, this, [this](int value) { field_->setText(QString::number(value)); });
}

void NormalizationPage::Apply(Settings& settings) {
  settings.Normalize = normalize_->isChecked();
  settings.NormalizePercent = static_cast<uint32_t>(percent_->value());
}
