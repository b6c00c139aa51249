// "Ripping...": runs the rip job on its own thread and shows its log, the track and job progress,
// the remaining times and the current file. A timer reads the job's atomic counters; the dialog
// never waits on the job. Cancel asks the job to stop (a second Cancel changes nothing); once the
// job has ended the button reads Close, and a summary of the tracks' verdicts and the job's folder
// appears below the log, which stays.
#pragma once
#include <QDialog>
#include <QTimer>
#include <memory>
#include <thread>

#include "rip/rip_job_handle.h"

class ElidedLabel;
class JobLogModel;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class RipSummary;

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* owner);
  ~ProgressDialog() override;
  // Starts the job on the selected rows and shows the dialog until the user closes it. With no row
  // selected shows error 6 and returns 0 at once; otherwise returns 1.
  int RunJob();
  bool JobEnded() const { return ended_; }
  QPushButton* CancelButton() const { return cancel_; }
  QListView* LogView() const { return logView_; }
  RipSummary* Summary() const { return summary_; }
  ElidedLabel* FileNameLabel() const { return fileName_; }
  QProgressBar* TrackBar() const { return trackBar_; }
  QProgressBar* JobBar() const { return jobBar_; }
  const std::shared_ptr<RipJobHandle>& Job() const { return job_; }

 public slots:
  void reject() override;

 private:
  void Tick();
  void OnJobEnded();
  ElidedLabel* fileName_;
  QLabel* trackRemaining_;
  QLabel* trackPercent_;
  QLabel* jobPercent_;
  QLabel* jobRemaining_;
  QProgressBar* trackBar_;
  QProgressBar* jobBar_;
  QPushButton* cancel_;
  QListView* logView_;
  RipSummary* summary_;
  QString folder_;                     // where the job writes
  std::shared_ptr<RipJobHandle> job_;  // shared with the rip thread
  JobLogModel* model_;
  QTimer timer_;
  std::thread thread_;
  bool ended_ = false;
};
