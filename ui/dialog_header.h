// The header band of the program's dialogs: an icon on a dark box and the title on a band that
// fades from the dark shadow colour to the dialog colour, white text with a black shadow.
#pragma once
#include <QWidget>

#include "ui/icons.h"

class DialogHeader : public QWidget {
 public:
  DialogHeader(const QString& title, AppIconId icon, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  void setText(const QString& title);
  QString text() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QIcon icon_;
};
