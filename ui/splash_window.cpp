/*
 * Shows a splash screen that stays on top and deletes itself when it closes. It closes after two
 * seconds, or earlier on a key press.
 */
#include "ui/splash_window.h"

#include <QKeyEvent>
#include <QSplashScreen>
#include <QTimer>

#include "ui/icons.h"

namespace {

class SplashWindow : public QSplashScreen {
 public:
  using QSplashScreen::QSplashScreen;

 protected:
  // Any key press closes the splash, whichever key it is.
  void keyPressEvent(QKeyEvent*) override { close(); }
};

}  // namespace

void ShowSplashWindow() {
  auto* splash = new SplashWindow(AppIcon(kIconSplashPicture).pixmap(QSize(400, 200)), Qt::WindowStaysOnTopHint);
  // With this attribute, closing the splash also deletes it, so nothing else has to own or free
  // it.
  splash->setAttribute(Qt::WA_DeleteOnClose);
  splash->showMessage(QStringLiteral("Version 1.4\n\n\u00a9 The Brindleworth developers"),
                      Qt::AlignRight | Qt::AlignBottom, Qt::white);
  splash->show();
  // The timer uses splash as its context, so if the splash was already closed and deleted, the
  // timed close is dropped.
  QTimer::singleShot(2000, splash, &QWidget::close);
}
