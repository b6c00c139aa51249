/*
 * Fills in an empty base folder with the user's music folder, prepares the output folder and asks
 * the user to confirm the folder and format in a question box.
 */
#include "ui/rip_request.h"

#include <QMessageBox>
#include <QStandardPaths>

#include "config/settings.h"
#include "i18n/text.h"
#include "naming/folders.h"
#include "ui/qt_text.h"

bool AskRip(QWidget* owner) {
  // A desktop program has no meaningful current folder; the user's music folder stands in for it.
  if (!gSettings.BaseOutDir[0])
    SetTextField(gSettings.BaseOutDir, S(QStandardPaths::writableLocation(QStandardPaths::MusicLocation)).c_str());
  // Runs before the box is built, since the box shows gSettings.OutputDir as it stands afterwards.
  PrepareOutputFolder();
  // The body repeats the title without its "...", then the folder and format lines; Escape or
  // Cancel returns false.
  QMessageBox box(QMessageBox::Question, Text(kTextRipSheetTitle),
                  QStringLiteral("%1\n\n%2: %3\n%4: %5")
                      .arg(Text(kTextRipSheetTitle).remove(QStringLiteral("...")), Text(kTextPageDirectory),
                           Q(gSettings.OutputDir), Text(kTextPageFormat), Q(gSettings.OutModule)),
                  QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}
