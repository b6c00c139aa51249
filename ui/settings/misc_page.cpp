/*
 * Builds the Miscellaneous page: the frames-per-read and refresh-rate number fields, eight
 * switches and the reset button. Each switch is a check box bound to a uint32_t member of Settings
 * through a member pointer, so one table drives both building and storing. The reset button only
 * asks; the sheet's callback closes the sheet.
 */
#include "ui/settings/misc_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/text.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"
#include "ui/settings/page_fields.h"

namespace {

// A switch pairs a control id and text with the Settings member it edits.
struct Switch {
  int Id;
  const char* Text;
  // A pointer to the member, so the same entry reads the value at load and writes it in Apply.
  uint32_t Settings::*Field;
};

const Switch kSwitches[] = {
    {1702, "Append ID3v1 tags to MP3s", &Settings::WriteID3v1},
    {1703, "Append ID3v2 tags to MP3s", &Settings::WriteID3v2},
    {1704, "Write extended playlist information", &Settings::ExtM3U},
    {1705, "Use cdplayer.ini", &Settings::CDPlayerINI},
    {1707, "Create paths from directory template", &Settings::UseDirTemplate},
    {1708, "Add Info chunks to WAV files", &Settings::WavInfoChunk},
    {1710, "Automatically read CD-Text", &Settings::CDText},
    {1711, "Capitalize CD-Text", &Settings::CapitalizeCDText},
};

QLineEdit* NumberEdit(QWidget* page, int id, uint32_t value) {
  auto* edit = WithId(new QLineEdit(Number(value), page), id);
  // Same width as the proxy port field: seven zeros plus twelve pixels of padding.
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  return edit;
}

}  // namespace

MiscPage::MiscPage(const Settings& settings, std::function<void()> resetConfirmed, QWidget* parent)
    : SettingsPage(parent), resetConfirmed_(std::move(resetConfirmed)) {
  SetHelpTopic(this, "misc.htm");
  QVBoxLayout* layout = PageLayout(this, "Miscellaneous");
  // "Rip \t     frames at once": the field stands where the tab is.
  auto* framesRow = new QHBoxLayout;
  auto* before = WithId(new QLabel(QStringLiteral("Rip \t     frames at once"), this), 1712);
  auto* after = new QLabel(this);
  maxRip_ = NumberEdit(this, 1701, settings.MaxRip);
  framesRow->addWidget(before);
  framesRow->addWidget(maxRip_);
  framesRow->addWidget(after);
  framesRow->addStretch();
  layout->addLayout(framesRow);
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(WithId(new QLabel(QStringLiteral("Ripping dialog refresh rate:"), this), 1714));
  refresh_ = NumberEdit(this, 1706, settings.RipDlgRefresh);
  refreshRow->addWidget(refresh_);
  refreshRow->addWidget(WithId(new QLabel(QStringLiteral("ms"), this), 1715));
  refreshRow->addStretch();
  layout->addLayout(refreshRow);
  for (const Switch& s : kSwitches) {
    // The value is passed on unchanged, so any value other than 0 is assumed to show the box
    // checked.
    QCheckBox* box = NewCheckBox(this, s.Id, s.Text, settings.*s.Field);
    // The box and its member are kept together, so Apply needs no ids.
    switches_.emplace_back(box, s.Field);
    layout->addWidget(box);
  }
  reset_ = WithId(new QPushButton(QStringLiteral("Reset to default settings"), this), 1709);
  connect(reset_, &QPushButton::clicked, this, [this] { AskReset(); });
  layout->addWidget(reset_, 0, Qt::AlignLeft);
  layout->addStretch();
  TranslateDialog(this, 1700);
  // The text is split only after translation, so a translated text is cut at its own tab. For
  // example "Rip \t     frames at once" gives "Rip" before the field and "frames at once" after
  // it.
  const QString frames = before->text();
  const qsizetype tab = frames.indexOf(QLatin1Char('\t'));
  before->setText(frames.left(tab).trimmed());
  // With no tab, left(-1) keeps the whole text before the field and the label after it stays
  // empty.
  after->setText(tab < 0 ? QString() : frames.mid(tab + 1).trimmed());
}

void MiscPage::AskReset() {
  const auto answer = QMessageBox::question(this, QStringLiteral("Brindleworth"), Text(kTextAskRestoreDefaults),
                                            QMessageBox::Yes | QMessageBox::No);
  // Only a Yes calls the callback, and only if one was given.
  if (answer == QMessageBox::Yes && resetConfirmed_) resetConfirmed_();
}

void MiscPage::Apply(Settings& settings) {
  // The value is cut to 16 bits, so 70000 becomes 4464.
  settings.MaxRip = static_cast<uint16_t>(UnsignedValue(maxRip_));
  // The sectors per read of the current drive follow the new MaxRip value.
  settings.Drive.SectorsPerRead = settings.MaxRip;
  settings.RipDlgRefresh = UnsignedValue(refresh_);
  // Each switch stores 1 when checked and 0 when not.
  for (const auto& [box, field] : switches_) settings.*field = box->isChecked();
}
