// A button drawn as a web link: its text underlined in blue, no frame.
#pragma once
#include <QPushButton>

class LinkButton : public QPushButton {
 public:
  explicit LinkButton(const QString& text, QWidget* parent = nullptr);
};
