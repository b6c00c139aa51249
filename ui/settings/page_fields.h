// Small builders for the controls of the Configuration sheet's pages, which are mostly labelled
// edits and check boxes bound to one setting each.
#pragma once
#include <QString>
#include <cstdint>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// A row of the page's grid: the label (labelId, text) and an edit (editId) showing value, at most
// maxLength characters (0: no limit). Returns the edit.
QLineEdit* AddTextRow(QWidget* page, QGridLayout* grid, int row, int labelId, const char* label, int editId,
                      const QString& value, int maxLength = 0);
// A check box with its control id, checked when value is non-zero.
QCheckBox* NewCheckBox(QWidget* page, int id, const char* text, uint32_t value);
// The edit's text as an unsigned number; a text that is not a number gives 0, as the sheet's
// fields are not checked.
uint32_t UnsignedValue(const QLineEdit* edit);
// The same kind of field, holding a number.
QString Number(uint32_t value);
