// brindleworth: the desktop program.
//   --quit-after-paint     end as soon as the main window has been painted once (start-up benchmark)
//   --measure-paint-gaps   refresh, query freedb and rip every track, print the longest gaps between
//                          paints of each, and end (paint-gap benchmark)
#include <QApplication>
#include <cstring>

#include "ui/main_window.h"
#include "ui/paint_gap_probe.h"
#include "ui/qt_host.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brindleworth"));
  QApplication::setDesktopFileName(QStringLiteral("brindleworth"));
  Program program;
  bool measureGaps = false;
  for (int i = 1; i < argc; ++i) {
    program.QuitAfterFirstPaint |= std::strcmp(argv[i], "--quit-after-paint") == 0;
    measureGaps |= std::strcmp(argv[i], "--measure-paint-gaps") == 0;
  }
  if (!StartDesktop(program)) return 0;
  if (measureGaps) StartPaintGapProbe(*program.Window);
  const int code = app.exec();
  ShutDownDesktop(program);
  return code;
}
