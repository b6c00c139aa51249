/*
 * Stores the template id on the dialog and, while a language is active, replaces the window title
 * and each tagged child's text with the language's entry for that template and control id.
 */
#include "ui/dialog_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "i18n/language.h"
#include "ui/qt_text.h"

void TranslateDialog(QWidget* dialog, int templateId) {
  // Set before the language check, so the template id is stored even without an active language.
  dialog->setProperty("templateId", templateId);
  if (ActiveLanguagePath().empty()) return;
  if (auto title = DialogText(templateId, templateId)) dialog->setWindowTitle(Q(*title));
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    const QVariant id = child->property("controlId");
    if (!id.isValid()) continue;
    const auto text = DialogText(templateId, id.toInt());
    if (!text) continue;
    // The text is cut at its first NUL character; a text without one is used whole.
    const QString value = Q(text->substr(0, text->find('\0')));
    // Only labels, buttons and group boxes take the text; any other tagged widget keeps its own.
    if (auto* label = qobject_cast<QLabel*>(child))
      label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(child))
      button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(child))
      group->setTitle(value);
  }
}
