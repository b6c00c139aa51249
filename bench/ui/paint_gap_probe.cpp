/*
 * Times the longest stretch without a paint in three phases run one after another. A PaintClock
 * filter on the whole application stamps each paint of the main window or a ProgressDialog, and a
 * 10 ms timer asks every visible top-level window to repaint, so a busy UI thread shows as a long
 * gap. The phases are chained through single-shot timers: each restarts the clock, starts its
 * action, polls every 10 ms until it ends and reports.
 */
#include "bench/ui/paint_gap_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/online_lookup.h"
#include "disc/track_list.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/progress_dialog.h"

namespace {

constexpr int kRepaintMs = 10;

// Notes every paint of the watched windows and keeps the longest gap since the last Restart.
class PaintClock : public QObject {
 public:
  explicit PaintClock(MainWindow& window) : window_(window) { clock_.start(); }
  // Starts a new phase: the gap is measured from now, not from the last paint of the previous
  // phase.
  void Restart() {
    last_ = clock_.nsecsElapsed();
    longest_ = 0;
    paints_ = 0;
  }
  // The longest gap, including the one still open now.
  double LongestMs() const { return std::max(longest_, clock_.nsecsElapsed() - last_) / 1e6; }
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Returns false in every case so the paint still reaches the widget; paints of other windows
    // are not counted.
    if (!widget || (widget->window() != &window_ && !qobject_cast<ProgressDialog*>(widget->window()))) return false;
    const qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    ++paints_;
    return false;
  }

 private:
  MainWindow& window_;
  QElapsedTimer clock_;
  qint64 last_ = 0, longest_ = 0;
  int paints_ = 0;
};

struct Probe {
  MainWindow& Window;
  PaintClock* Clock;
  // Calls then() once done() holds, checking every 10 ms.
  void When(std::function<bool()> done, std::function<void()> then) {
    // Each check arms a fresh single-shot timer, so done() runs on the UI thread between events
    // while the phase's own work goes on.
    QTimer::singleShot(kRepaintMs, [this, done, then] { done() ? then() : When(done, then); });
  }
  void Report(const char* phase) {
    std::printf("%s: longest gap between paints %.1f ms (%d paints)\n", phase, Clock->LongestMs(), Clock->Paints());
    std::fflush(stdout);
  }
};

}  // namespace

void StartPaintGapProbe(MainWindow& window) {
  auto* clock = new PaintClock(window);
  clock->setParent(&window);
  // Installed on qApp so paints of child widgets and of the progress dialog also pass through it;
  // the window owns it.
  qApp->installEventFilter(clock);
  auto* repaint = new QTimer(&window);
  QObject::connect(repaint, &QTimer::timeout, &window, [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      top->update();
      // A message box would hold the run up unseen: it is printed and closed.
      if (auto* box = qobject_cast<QMessageBox*>(top)) {
        std::printf("message box: %s\n", qPrintable(box->text()));
        box->done(QMessageBox::Ok);
      }
    }
  });
  repaint->start(kRepaintMs);

  auto* probe = new Probe{window, clock};
  // Settle after start-up, then the three phases in turn.
  QTimer::singleShot(500, [probe] {
    probe->Clock->Restart();
    probe->Window.RunCommand(kCmdRefresh);
    probe->When([] { return !OnlineLookupRunning(); },
                [probe] {
                  QTimer::singleShot(200, [probe] {
                    probe->Report("TOC refresh");
                    probe->Clock->Restart();
                    probe->Window.RunCommand(kCmdFreedb);
                    probe->When([] { return !OnlineLookupRunning(); },
                                [probe] {
                                  probe->Report("freedb query");
                                  gTrackList.SelectAll(true);
                                  probe->Window.Model()->Sync();
                                  ProgressDialog progress(&probe->Window);
                                  // The dialog closes itself once the job has ended.
                                  probe->When([&progress] { return progress.JobEnded(); },
                                              [&progress] { progress.reject(); });
                                  // The clock restarts only after every row is selected and the
                                  // model synced, so that setup stays outside the rip figure.
                                  probe->Clock->Restart();
                                  progress.RunJob();
                                  probe->Report("rip");
                                  // The probe is deleted only here, after the last callback that
                                  // uses it.
                                  delete probe;
                                  QApplication::quit();
                                });
                  });
                });
  });
}
