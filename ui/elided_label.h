// A one-line label that shows as much of its text as fits and an ellipsis for the rest, with the
// whole text as its tool tip; its width never grows with the text, so a long file name or folder
// does not widen its dialog.
#pragma once
#include <QLabel>

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent, Qt::TextElideMode mode = Qt::ElideMiddle);
  void SetFullText(const QString& text);
  QString FullText() const { return full_; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString full_;
  Qt::TextElideMode mode_;
};
