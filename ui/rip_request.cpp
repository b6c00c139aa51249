#include "ui/rip_request.h"

#include <QMessageBox>

#include "config/settings.h"
#include "i18n/text.h"
#include "naming/folders.h"
#include "ui/qt_text.h"

bool AskRip(QWidget* owner) {
  PrepareOutputFolder();
  QMessageBox box(QMessageBox::Question, Text(17),
                  QStringLiteral("%1\n\n%2: %3\n%4: %5")
                      .arg(Text(17).remove(QStringLiteral("...")), Text(12), Q(gSettings.OutputDir), Text(13),
                           Q(gSettings.OutModule)),
                  QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}
