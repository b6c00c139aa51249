/*
 * Keeps the whole text in full_ and shows an elided copy that fits the contents width. The copy is
 * recomputed on every SetFullText and resize.
 */
#include "ui/elided_label.h"

ElidedLabel::ElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode) {
  setTextFormat(Qt::PlainText);
  // The Ignored horizontal policy lets a layout shrink the label below its size hint.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
  full_ = text;
  setToolTip(text);
  Elide();
}

// A zero minimum width lets the label shrink to nothing.
QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const {
  return {fontMetrics().horizontalAdvance(full_) + 2 * margin(), QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  const QString shown = fontMetrics().elidedText(full_, mode_, contentsRect().width());
  // Skips setText when the elided text has not changed.
  if (shown != text()) setText(shown);
}
