/*
 * Keeps the Play and Pause check states in step with the drive, and runs a timer whose Tick passes
 * PlayerPosition's text to show_. Play and an unpausing Pause start the timer; a pausing Pause and
 * Stop halt it, and Stop also resets both buttons and the display.
 */
#include "ui/cd_player.h"

#include <QAction>

#include "config/settings.h"
#include "disc/player.h"
#include "disc/track_list.h"
#include "drive/mmc.h"
#include "ui/qt_text.h"

CdPlayer::CdPlayer(QAction* play, QAction* pause, std::function<void(const QString&)> show, QObject* parent)
    : QObject(parent), play_(play), pause_(pause), show_(std::move(show)) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &CdPlayer::Tick);
}

void CdPlayer::Play() {
  play_->setChecked(true);
  pause_->setChecked(false);
  // NextSelected(-1) gives the first selected row; a negative result means no row is selected.
  const int row = gTrackList.NextSelected(-1);
  PlayerStartAt(row < 0 ? 0 : row);
  timer_.start();
}

void CdPlayer::Pause() {
  // Reads the button's state as it already is: checked sends 1 to pause, unchecked sends 0 to
  // resume.
  if (pause_->isChecked()) {
    timer_.stop();
    PauseResume(gSettings.Drive, 1);
  } else {
    PauseResume(gSettings.Drive, 0);
    timer_.start();
  }
}

void CdPlayer::Stop() {
  timer_.stop();
  StopPlay(gSettings.Drive);
  play_->setChecked(false);
  pause_->setChecked(false);
  show_(QStringLiteral("00 - 00:00"));
}

void CdPlayer::Tick() { show_(Q(PlayerPosition())); }
