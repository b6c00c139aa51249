#include "ui/settings/naming_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/qt_text.h"
#include "ui/settings/page_fields.h"

namespace {

template <size_t N>
int Limit(const char (&)[N]) {
  return static_cast<int>(N) - 1;
}

}  // namespace

NamingPage::NamingPage(const Settings& settings, QWidget* parent) : SettingsPage(parent) {
  SetHelpTopic(this, "naming.htm");
  QVBoxLayout* layout = PageLayout(this, "File Naming");
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  files_ = AddTextRow(this, grid, 0, 704, "Filenames:", 701, Q(settings.FilenameFmt), Limit(settings.FilenameFmt));
  playlists_ = AddTextRow(this, grid, 1, 705, "Playlists:", 501, Q(settings.PlaylistFmt), Limit(settings.PlaylistFmt));
  sfv_ = AddTextRow(this, grid, 2, 706, "SFV Files:", 502, Q(settings.SFVFmt), Limit(settings.SFVFmt));
  folders_ = AddTextRow(this, grid, 3, 707, "Directories:", 201, Q(settings.DirFmt), Limit(settings.DirFmt));
  auto* note = WithId(new QLabel(QStringLiteral("%1 track number, %2 title, %3 artist, %4 album, %5 year, %6 genre, "
                                                "%7 comment.\nA backslash (\\) starts a new folder level."),
                                 this),
                      709);
  note->setWordWrap(true);
  grid->addWidget(note, 4, 1);
  // A character with code 0 shows as an empty field (no replacement).
  shownRepChar_ = settings.RepChar ? Q(std::string(1, settings.RepChar)) : QString();
  repChar_ = AddTextRow(this, grid, 5, 708, "Replace illegal characters with:", 702, shownRepChar_, 1);
  // RepChar holds one byte, and only an ASCII character is one byte in UTF-8.
  repChar_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -~]?")), repChar_));
  repChar_->setMaximumWidth(repChar_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
  repSpaces_ = NewCheckBox(this, 703, "Replace spaces with underscores ('_')", settings.RepSpaces);
  layout->addWidget(repSpaces_);
  layout->addStretch();
  TranslateDialog(this, 700);
}

void NamingPage::Apply(Settings& settings) {
  SetTextField(settings.FilenameFmt, S(files_->text()).c_str());
  SetTextField(settings.PlaylistFmt, S(playlists_->text()).c_str());
  SetTextField(settings.SFVFmt, S(sfv_->text()).c_str());
  SetTextField(settings.DirFmt, S(folders_->text()).c_str());
  // A byte that is no character of its own (a file from elsewhere may hold one) shows as a
  // replacement mark; it stays as it was unless the user changes the field.
  if (repChar_->text() != shownRepChar_) {
    const std::string rep = S(repChar_->text());
    settings.RepChar = rep.empty() ? '\0' : rep[0];
  }
  settings.RepSpaces = repSpaces_->isChecked();
}
