// brindleworth-paint-gaps: the desktop program with the paint-gap measurement running from its
// start; it ends when the measurement has printed its figures. bench/ui/run.sh drives it.
#include <QApplication>

#include "bench/ui/paint_gap_probe.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brindleworth"));
  Program program;
  if (!StartDesktop(program)) return 1;
  StartPaintGapProbe(*program.Window);
  const int code = app.exec();
  ShutDownDesktop(program);
  return code;
}
