// Helpers of the desktop program's Qt tests: finding controls by their control id and answering
// modal dialogs from a timer, since exec() does not return until they close.
#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs fn on the next modal dialog of type D that opens.
template <typename D>
void WhenOpen(std::function<void(D*)> fn) {
  QTimer::singleShot(50, [fn] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) return fn(d);
    WhenOpen<D>(fn);
  });
}

// The control with the given control id below root.
template <typename W>
W* Control(const QWidget* root, int id) {
  for (W* w : root->findChildren<W*>())
    if (w->property("controlId").toInt() == id) return w;
  return nullptr;
}
