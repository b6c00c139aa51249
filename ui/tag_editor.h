// "Edit ID3 Tag...": the texts of the selected tracks in one form. A field shows the text every
// selected row shares (empty where they differ); OK writes the fields that are not empty into
// every selected row and leaves the columns of empty fields as they were.
#pragma once
#include <QDialog>
#include <map>

class QComboBox;
class QLineEdit;

class TagEditor : public QDialog {
  Q_OBJECT
 public:
  explicit TagEditor(QWidget* owner);
  void accept() override;
  QLineEdit* Field(int column) const { return fields_.at(column); }
  QComboBox* Genre() const { return genre_; }

 private:
  std::map<int, QLineEdit*> fields_;
  QComboBox* genre_;
};
