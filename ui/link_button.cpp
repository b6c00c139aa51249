/*
 * Makes a push button look like a web link: flat, borderless, blue underlined left-aligned text
 * and a hand cursor.
 */
#include "ui/link_button.h"

LinkButton::LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  setStyleSheet(
      QStringLiteral("QPushButton { color: rgb(0, 0, 255); text-decoration: underline; border: none; "
                     "padding: 0px; text-align: left; }"));
}
