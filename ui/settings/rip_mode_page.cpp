/*
 * Offers three rip modes as bold radio buttons, each with an indented, wrapped explanation below
 * it. The constructor checks the button for the stored RipMode, and Apply turns the checked button
 * back into 1, 2 or 3. Only the Paranoia and Verified buttons are kept as members, because Fast is
 * whatever is neither.
 */
#include "ui/settings/rip_mode_page.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/help.h"

namespace {

constexpr int kTemplate = 3100;

// A bold radio button with its explanation indented below it.
QRadioButton* Choice(QVBoxLayout* layout, int id, const char* text, int noteId, const char* note, QWidget* page) {
  auto* radio = WithId(new QRadioButton(QString::fromLatin1(text), page), id);
  QFont bold = radio->font();
  bold.setBold(true);
  radio->setFont(bold);
  layout->addWidget(radio);
  auto* label = WithId(new QLabel(QString::fromLatin1(note), page), noteId);
  label->setWordWrap(true);
  // Indents the note 20 pixels under its button and leaves 8 pixels before the next choice.
  label->setContentsMargins(20, 0, 0, 8);
  layout->addWidget(label);
  return radio;
}

}  // namespace

RipModePage::RipModePage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "ripmode.htm");
  QVBoxLayout* layout = PageLayout(this, "Rip Mode");
  QRadioButton* fast =
      Choice(layout, 3101, "Fast mode", 3103,
             "Reads the audio data as fast as the drive delivers it. Best for discs in good condition.", this);
  paranoia_ = Choice(layout, 3102, "Paranoia mode", 3104,
                     "Reads every sector with overlap checks and error correction (see the Paranoia page of the "
                     "configuration). Slower, but rescues scratched discs.",
                     this);
  verified_ = Choice(layout, 3105, "Verified mode", 3106,
                     "Reads fast and compares each track with the AccurateRip database; a track it does not "
                     "confirm is read again in Paranoia mode and the two reads are compared.",
                     this);
  layout->addStretch();
  TranslateDialog(this, kTemplate);
  // Modes 2 and 3 select Paranoia and Verified; any other value, such as 0 or 7, checks Fast.
  fast->setChecked(settings.RipMode != 2 && settings.RipMode != 3);
  paranoia_->setChecked(settings.RipMode == 2);
  verified_->setChecked(settings.RipMode == 3);
}

void RipModePage::Apply(Settings& settings) {
  // Verified is tested before Paranoia; if neither is checked, whether Fast is checked or nothing
  // is, 1 is stored.
  settings.RipMode = verified_->isChecked() ? 3 : paranoia_->isChecked() ? 2 : 1;
}
