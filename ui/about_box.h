// "About...": version, rights notice, credits, the cdparanoia notice, the translator of the active
// language and the maker's links.
#pragma once
#include <QDialog>

class QLabel;

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* owner);
  QLabel* Translator() const { return translator_; }

 private:
  QLabel* translator_;
};
