#include "ui/disc_watch.h"

#include <QApplication>

#include "config/settings.h"
#include "ui/cd_player.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/track_list_view.h"

namespace {

bool SameDrive(const DriveAddress& a, const DriveAddress& b) {
  return a.Interface == b.Interface && a.HA == b.HA && a.TGT == b.TGT && a.LUN == b.LUN &&
         a.DriveLetter == b.DriveLetter;
}

}  // namespace

DiscWatch::DiscWatch(MainWindow& window) : QObject(&window), window_(window) {
  connect(&timer_, &QTimer::timeout, this, &DiscWatch::Look);
  timer_.start(kIntervalMs);
}

void DiscWatch::Look() {
  // Busy is a dialog (a rip, the settings, a question) or a title being typed: a refresh then
  // would pull the track list from under it. The next look after it still sees the change.
  const QWidget* focus = QApplication::focusWidget();
  const bool typing = focus && focus != window_.TrackView() && window_.TrackView()->isAncestorOf(focus);
  if (QApplication::activeModalWidget() || typing) return;
  // Another drive chosen in the Configuration sheet starts a watch of its own.
  if (!SameDrive(drive_, gSettings.Drive)) {
    drive_ = gSettings.Drive;
    watch_ = MediaWatch();
  }
  const MediaChange change = PollMedia(drive_, watch_);
  if (change == MediaChange::None) return;
  if (change == MediaChange::Removed) window_.Player().Stop();
  window_.RunCommand(kCmdRefresh);
}
