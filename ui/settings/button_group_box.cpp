/*
 * Builds a titled group box and fills it with one radio button or check box per (id, text) pair.
 * Each button goes into the group box's layout and into the given button group under the same id.
 */
#include "ui/settings/button_group_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialog_text.h"

QGroupBox* ButtonGroupBox(QButtonGroup* group, int boxId, const char* title,
                          std::initializer_list<std::pair<int, const char*>> buttons, bool radios, QWidget* parent) {
  auto* box = WithId(new QGroupBox(QString::fromLatin1(title), parent), boxId);
  auto* layout = new QVBoxLayout(box);
  for (const auto& [id, text] : buttons) {
    // The static_cast gives both branches of the conditional the common type QAbstractButton*.
    // Without it, QRadioButton* and QCheckBox* would not combine.
    QAbstractButton* button = radios ? static_cast<QAbstractButton*>(new QRadioButton(QString::fromLatin1(text), box))
                                     : new QCheckBox(QString::fromLatin1(text), box);
    group->addButton(WithId(button, id), id);
    layout->addWidget(button);
  }
  return box;
}
