// brindleworth: the desktop program.
//   --quit-after-paint     end as soon as the main window has been painted once (start-up benchmark)
#include <QApplication>
#include <cstring>

#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brindleworth"));
  QApplication::setDesktopFileName(QStringLiteral("brindleworth"));
  Program program;
  for (int i = 1; i < argc; ++i) program.QuitAfterFirstPaint |= std::strcmp(argv[i], "--quit-after-paint") == 0;
  if (!StartDesktop(program)) return 0;
  const int code = app.exec();
  ShutDownDesktop(program);
  return code;
}
