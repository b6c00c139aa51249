// The header band of the program's dialogs: an icon on a dark box and the title on a band that
// fades from the dark shadow colour to the dialog colour, white text with a black shadow.
#pragma once
#include <QLabel>

#include "ui/icons.h"

// A label (control id 10), so that the language layer translates its text like any other.
class DialogHeader : public QLabel {
 public:
  DialogHeader(const QString& title, AppIconId icon, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon icon_;
};
