/*
 * Builds the AAC encoder panel: three radio groups, two check boxes and two number fields, set
 * from the settings on construction and written back by Ok. The buttons' widget ids are also their
 * ids inside each group, so the constructor selects buttons by those ids and Ok maps checkedId
 * back to the stored numbers.
 */
#include "ui/settings/aac_panel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/dialog_text.h"
#include "ui/settings/button_group_box.h"

namespace {

// Widget ids of the radio buttons, also used as their ids in the button groups.
constexpr int kMpeg2 = 3310, kMpeg4 = 3311, kMain = 3306, kLow = 3307, kLtp = 3308, kAdts = 3312, kRaw = 3313;

// An edit for an unsigned number with its label and unit, in one row of the grid.
QLineEdit* NumberRow(QGridLayout* grid, int row, int labelId, const char* label, int editId, uint32_t value, int unitId,
                     const char* unit, QWidget* parent) {
  auto* edit = WithId(new QLineEdit(QString::number(value), parent), editId);
  // Accepts up to ten digits or an empty field; letters and signs are refused.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit));
  grid->addWidget(WithId(new QLabel(QString::fromLatin1(label), parent), labelId), row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(WithId(new QLabel(QString::fromLatin1(unit), parent), unitId), row, 2);
  return edit;
}

void Check(QButtonGroup* group, int id) {
  // Does nothing if no button in the group has that id.
  if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

}  // namespace

AacPanel::AacPanel(const Settings& settings, QWidget* parent) : OptionsPanel(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  version_ = new QButtonGroup(this);
  objectType_ = new QButtonGroup(this);
  format_ = new QButtonGroup(this);
  grid->addWidget(ButtonGroupBox(version_, 3301, "MPEG version", {{kMpeg2, "MPEG2"}, {kMpeg4, "MPEG4"}}, true, this), 0,
                  0);
  grid->addWidget(
      ButtonGroupBox(objectType_, 3302, "Object type", {{kMain, "Main"}, {kLow, "Low"}, {kLtp, "LTP"}}, true, this), 0,
      1, 2, 1);
  grid->addWidget(ButtonGroupBox(format_, 3303, "Output format", {{kAdts, "ADTS"}, {kRaw, "Raw"}}, true, this), 1, 0);

  tns_ = WithId(new QCheckBox(QStringLiteral("Use Temporal Noise Shaping"), this), 3314);
  midSide_ = WithId(new QCheckBox(QStringLiteral("Allow Mid/Side encoding"), this), 3315);
  grid->addWidget(tns_, 2, 0, 1, 2);
  grid->addWidget(midSide_, 3, 0, 1, 2);
  auto* numbers = new QGridLayout;
  bitrate_ = NumberRow(numbers, 0, 3304, "Bitrate per channel:", 401, settings.AACBitrate, 3305, "bps", this);
  bandwidth_ = NumberRow(numbers, 1, 3317, "Maximum bandwidth:", 3316, settings.AACBandwidth, 3318, "Hz", this);
  numbers->setColumnStretch(3, 1);
  grid->addLayout(numbers, 4, 0, 1, 2);
  TranslateDialog(this, kAacPanelTemplate);

  // Stored version 1 is MPEG2; any other value selects MPEG4.
  Check(version_, settings.AACMpegVersion == 1 ? kMpeg2 : kMpeg4);
  // An object type other than the three leaves every button unchecked.
  const uint32_t type = settings.AACObjectType;
  // Stored types 0, 1 and 3 select Main, Low and LTP.
  if (type == 0 || type == 1 || type == 3) Check(objectType_, type == 0 ? kMain : type == 1 ? kLow : kLtp);
  // Stored format 1 is ADTS; any other value selects Raw.
  Check(format_, settings.AACOutputFormat == 1 ? kAdts : kRaw);
  tns_->setChecked(settings.AACUseTNS != 0);
  midSide_->setChecked(settings.AACAllowMidside != 0);
}

void AacPanel::Ok(Settings& settings) {
  settings.AACUseTNS = tns_->isChecked();
  settings.AACAllowMidside = midSide_->isChecked();
  // An empty field, or ten digits above 4294967295 that toUInt cannot hold, stores 0.
  settings.AACBitrate = bitrate_->text().toUInt();
  settings.AACBandwidth = bandwidth_->text().toUInt();
  const int type = objectType_->checkedId();
  // Inverse of the constructor's mapping; with no button checked checkedId is -1 and the stored
  // type becomes 3.
  settings.AACObjectType = type == kMain ? 0 : type == kLow ? 1 : 3;
  settings.AACOutputFormat = format_->checkedId() == kAdts ? 1 : 0;
  // Anything but MPEG2 stores 0, which the constructor reads back as MPEG4.
  settings.AACMpegVersion = version_->checkedId() == kMpeg2 ? 1 : 0;
}
