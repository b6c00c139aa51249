// Notices a disc put into or taken out of the current drive while the program is idle, and then
// refreshes the track list as CD > Refresh TOC does, with the lookups the settings ask for.
#pragma once
#include <QObject>
#include <QTimer>

#include "drive/drive_address.h"
#include "drive/media_event.h"

class MainWindow;

class DiscWatch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 2000;
  // Owned by the window; looks at the drive every kIntervalMs.
  explicit DiscWatch(MainWindow& window);

 private:
  void Look();
  MainWindow& window_;
  QTimer timer_;
  DriveAddress drive_;  // the drive watch_ belongs to
  MediaWatch watch_;
};
