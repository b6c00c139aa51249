/*
 * Builds the MP3 options panel from the stored settings and writes its controls back on Ok. The
 * constructor lays out the two bitrate lists, the bitrate-mode group with its average field, the
 * quality slider, the channel-mode group and the non-exclusive frame-bits group, then checks the
 * stored choices. EnableForMode enables the controls that the checked bitrate mode uses, and it
 * runs again on each click of a mode button. DisableForModule then turns off what the named module
 * cannot use. Ok reads every control back, and keeps the old bitrate or channel mode where nothing
 * is selected.
 */
#include "ui/settings/mp3_panel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/settings/button_group_box.h"

namespace {

constexpr int kBitrates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320};
// Button ids of the bitrate-mode and channel-mode groups; the same ids map the stored modes to
// buttons and back again.
constexpr int kConstant = 424, kVariable = 410, kAverage = 425;
constexpr int kJointStereo = 403, kMono = 405;
constexpr char kBlade[] = "BladeEnc MPEG Layer 3 (*.mp3)";
constexpr char kWma[] = "Windows Media Audio (*.wma)";

QComboBox* BitrateList(int id, unsigned value, QWidget* parent) {
  auto* box = WithId(new QComboBox(parent), id);
  for (int rate : kBitrates) box->addItem(QString::number(rate), rate);
  // A stored rate that is not in kBitrates, say 100, finds no entry and leaves the list with no
  // selection (index -1), so SelectedRate later keeps 100.
  box->setCurrentIndex(box->findData(static_cast<int>(value)));
  return box;
}

// A stored value of the bitrate list: the selected entry's, or the old one while none is selected.
unsigned SelectedRate(const QComboBox* box, unsigned old) {
  return box->currentIndex() < 0 ? old : static_cast<unsigned>(box->currentData().toInt());
}

}  // namespace

Mp3Panel::Mp3Panel(const QString& moduleName, const Settings& settings, QWidget* parent) : OptionsPanel(parent) {
  SetHelpTopic(this, "options.htm");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);

  auto* rates = new QGridLayout;
  minBitrate_ = BitrateList(411, settings.Bitrate, this);
  maxBitrate_ = BitrateList(401, settings.MaxBitrate, this);
  rates->addWidget(WithId(new QLabel(QStringLiteral("Min. Bitrate:"), this), 413), 0, 0);
  rates->addWidget(minBitrate_, 0, 1);
  rates->addWidget(WithId(new QLabel(QStringLiteral("kbps"), this), 417), 0, 2);
  rates->addWidget(WithId(new QLabel(QStringLiteral("Max. Bitrate:"), this), 414), 1, 0);
  rates->addWidget(maxBitrate_, 1, 1);
  rates->addWidget(WithId(new QLabel(QStringLiteral("kbps"), this), 417), 1, 2);
  grid->addLayout(rates, 0, 0);

  mode_ = new QButtonGroup(this);
  auto* modeBox = ButtonGroupBox(mode_, 415, "Bitrate Mode",
                                 {{kConstant, "Constant"}, {kVariable, "Variable"}, {kAverage, "Average"}}, true, this);
  auto* average = new QHBoxLayout;
  average_ = WithId(new QLineEdit(QString::number(settings.AvgBitrate), modeBox), 426);
  average_->setMaximumWidth(60);
  average->addWidget(WithId(new QLabel(QStringLiteral("Average bitrate:"), modeBox), 416));
  average->addWidget(average_);
  average->addStretch();
  static_cast<QVBoxLayout*>(modeBox->layout())->addLayout(average);
  grid->addWidget(modeBox, 1, 0);

  auto* qualityRow = new QHBoxLayout;
  quality_ = WithId(new QSlider(Qt::Horizontal, this), 412);
  quality_->setRange(0, 9);
  quality_->setTickPosition(QSlider::TicksBelow);
  quality_->setValue(static_cast<int>(settings.VBRQuality));
  qualityRow->addWidget(WithId(new QLabel(QStringLiteral("Quality: High"), this), 418));
  qualityRow->addWidget(quality_, 1);
  qualityRow->addWidget(WithId(new QLabel(QStringLiteral("Low"), this), 419));
  grid->addLayout(qualityRow, 2, 0, 1, 2);

  channel_ = new QButtonGroup(this);
  grid->addWidget(
      ButtonGroupBox(channel_, 420, "Channel Mode",
                     {{402, "Stereo"}, {kJointStereo, "Joint Stereo"}, {404, "Dual Channel"}, {kMono, "Mono"}}, true,
                     this),
      0, 1);
  frameBits_ = new QButtonGroup(this);
  frameBits_->setExclusive(false);
  grid->addWidget(
      ButtonGroupBox(frameBits_, 421, "Frame Bits",
                     {{406, "Private"}, {407, "CRCs"}, {408, "Copyrighted"}, {409, "Original"}}, false, this),
      1, 1);

  TranslateDialog(this, kMp3PanelTemplate);
  channel_->button(kMono)->setEnabled(false);
  // A stored mode of 1 checks Constant, 2 checks Variable, and any other value checks Average.
  const int mode = settings.BitrateMode == 1 ? kConstant : settings.BitrateMode == 2 ? kVariable : kAverage;
  if (QAbstractButton* button = mode_->button(mode)) button->setChecked(true);
  // Channel modes map to button ids by adding 401: 1 is Stereo (402) and 2 is Joint Stereo (403).
  // A value with no channel button, such as 0, leaves the group unchecked.
  if (QAbstractButton* button = channel_->button(401 + static_cast<int>(settings.ChannelMode)))
    button->setChecked(true);
  frameBits_->button(406)->setChecked(settings.Private);
  frameBits_->button(407)->setChecked(settings.CRC);
  frameBits_->button(408)->setChecked(settings.Copyright);
  frameBits_->button(409)->setChecked(settings.Original);
  // This must run before DisableForModule, because EnableForMode can enable controls that the
  // module may not use. Mode clicks cannot undo the module's limits later, because for those
  // modules every mode button is disabled.
  EnableForMode();
  connect(mode_, &QButtonGroup::idClicked, this, [this] { EnableForMode(); });
  DisableForModule(moduleName);
}

void Mp3Panel::EnableForMode() {
  const int mode = mode_->checkedId();
  maxBitrate_->setEnabled(mode != kConstant);
  average_->setEnabled(mode == kAverage);
  quality_->setEnabled(mode == kVariable);
}

// Only the two named modules lose controls. Both lose the average field, the max bitrate, the
// quality slider, Joint Stereo and every mode button. The Windows Media Audio module also loses
// Stereo, Dual Channel and every frame bit; with Mono disabled in the constructor, that leaves no
// channel button enabled.
void Mp3Panel::DisableForModule(const QString& moduleName) {
  const bool wma = moduleName == QLatin1String(kWma);
  if (!wma && moduleName != QLatin1String(kBlade)) return;
  for (QWidget* control :
       std::initializer_list<QWidget*>{average_, maxBitrate_, quality_, channel_->button(kJointStereo)})
    control->setEnabled(false);
  for (QAbstractButton* button : mode_->buttons()) button->setEnabled(false);
  if (!wma) return;
  channel_->button(402)->setEnabled(false);
  channel_->button(404)->setEnabled(false);
  for (QAbstractButton* button : frameBits_->buttons()) button->setEnabled(false);
}

// Stores each control's value. Text in the average field that is not a number stores 0, because
// QString::toUInt gives 0 when it fails.
void Mp3Panel::Ok(Settings& settings) {
  settings.Bitrate = static_cast<uint16_t>(SelectedRate(minBitrate_, settings.Bitrate));
  settings.MaxBitrate = SelectedRate(maxBitrate_, settings.MaxBitrate);
  const int mode = mode_->checkedId();
  // Average stores 3, and so does the case where no mode is checked (id -1).
  settings.BitrateMode = mode == kConstant ? 1 : mode == kVariable ? 2 : 3;
  settings.AvgBitrate = average_->text().toUInt();
  settings.Private = frameBits_->button(406)->isChecked();
  settings.CRC = frameBits_->button(407)->isChecked();
  settings.Copyright = frameBits_->button(408)->isChecked();
  settings.Original = frameBits_->button(409)->isChecked();
  // checkedId is -1 when no channel is checked, which keeps the stored mode; Joint Stereo (403)
  // stores 2.
  if (channel_->checkedId() > 0) settings.ChannelMode = static_cast<uint32_t>(channel_->checkedId() - 401);
  settings.VBRQuality = static_cast<uint32_t>(quality_->value());
}
