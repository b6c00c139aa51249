// The player toolbar's state: Play and Pause are check buttons, a one-second timer shows the
// drive's position while it plays. Every drive command goes through disc/player.h.
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

class QAction;

class CdPlayer : public QObject {
  Q_OBJECT
 public:
  // play and pause are the checkable toolbar buttons; show receives the position text.
  CdPlayer(QAction* play, QAction* pause, std::function<void(const QString&)> show, QObject* parent = nullptr);
  // Plays from the first selected row (the first row when none is selected).
  void Play();
  // From the toolbar the button has already toggled; from the menu it has not, so the menu's
  // Pause resumes while the button is up.
  void Pause();
  void Stop();
  void Tick();
  bool Running() const { return timer_.isActive(); }

 private:
  QAction* play_;
  QAction* pause_;
  std::function<void(const QString&)> show_;
  QTimer timer_;
};
