/*
 * Shows the four correction levels as radio buttons, with the retry count below them. The
 * constructor checks the radio whose mode equals the stored ParanoiaMode, then records each radio
 * with its mode in levels_. Apply stores the mode of the first checked radio in that order, and
 * stores the retry field as a number.
 */
#include "ui/settings/paranoia_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/settings/page_fields.h"

namespace {

// cdparanoia's mode flags: verify 1, fragment 2, overlap 4, scratch 8, repair 16, never-skip 32.
constexpr uint32_t kOverlapOnly = 0xDE, kNoRepair = 0xCF, kFullWithSkips = 0xDF, kFull = 0xFF;

struct Choice {
  int Id;
  const char* Text;
  uint32_t Mode;
};

// In the order they are shown.
const Choice kChoices[] = {
    {3201, "Perform overlap checking only", kOverlapOnly},
    {3205, "Detect and hold sync across scratches, but do not attempt any repair of damaged data.", kNoRepair},
    {3202, "Full paranoia error correction, but allow skips.", kFullWithSkips},
    {3203, "Do not accept any skips. Never accept any less than perfect data reconstruction. Retry forever if needed.",
     kFull},
};

}  // namespace

ParanoiaPage::ParanoiaPage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "paranoia.htm");
  QVBoxLayout* layout = PageLayout(this, "Paranoia Error Correction");
  QRadioButton* radios[4];
  for (int i = 0; i < 4; ++i) {
    radios[i] = WithId(new QRadioButton(QString::fromLatin1(kChoices[i].Text), this), kChoices[i].Id);
    // A stored mode that matches none of the four leaves every radio unchecked.
    radios[i]->setChecked(settings.ParanoiaMode == kChoices[i].Mode);
    layout->addWidget(radios[i]);
  }
  // levels_ is in a different order from kChoices: radios[2], full paranoia with skips, is tested
  // first.
  levels_[0] = {radios[2], kFullWithSkips};
  levels_[1] = {radios[0], kOverlapOnly};
  levels_[2] = {radios[1], kNoRepair};
  levels_[3] = {radios[3], kFull};
  auto* row = new QHBoxLayout;
  row->addWidget(WithId(new QLabel(QStringLiteral("Maximum number of retries:"), this), 3206));
  retries_ = WithId(new QLineEdit(Number(settings.ParanoiaRetries), this), 3204);
  // Leaves room for seven digits plus a 12-pixel margin.
  retries_->setMaximumWidth(retries_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  row->addWidget(retries_);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  TranslateDialog(this, 3200);
}

void ParanoiaPage::Apply(Settings& settings) {
  // If no radio is checked, the loop ends without a match and ParanoiaMode keeps its stored value.
  for (const Level& level : levels_) {
    if (!level.Radio->isChecked()) continue;
    settings.ParanoiaMode = level.Mode;
    break;
  }
  // A field that is not a number stores 0.
  settings.ParanoiaRetries = UnsignedValue(retries_);
}
