/*
 * Builds labelled edits and check boxes for the settings pages, each tagged with its control id
 * through WithId, and converts field text to and from unsigned numbers.
 */
#include "ui/settings/page_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/dialog_text.h"

QLineEdit* AddTextRow(QWidget* page, QGridLayout* grid, int row, int labelId, const char* label, int editId,
                      const QString& value, int maxLength) {
  auto* edit = WithId(new QLineEdit(value, page), editId);
  // A length of zero or less leaves QLineEdit's default limit in place.
  if (maxLength > 0) edit->setMaxLength(maxLength);
  auto* caption = WithId(new QLabel(QString::fromLatin1(label), page), labelId);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

QCheckBox* NewCheckBox(QWidget* page, int id, const char* text, uint32_t value) {
  auto* box = WithId(new QCheckBox(QString::fromLatin1(text), page), id);
  box->setChecked(value != 0);
  return box;
}

// Surrounding blanks are trimmed first, so " 12 " gives 12, while "-3" gives 0.
uint32_t UnsignedValue(const QLineEdit* edit) { return edit->text().trimmed().toUInt(); }

QString Number(uint32_t value) { return QString::number(value); }
