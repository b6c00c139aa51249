// "Verifing Files...": checks the files an SFV checksum file lists, one result line per file in a
// job log drawn like the rip log. The check runs on its own thread; closing the dialog stops it
// after the file being checked.
#pragma once
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>

#include "ui/worker_thread.h"

class JobLog;
class JobLogModel;
class QListView;

class VerifyDialog : public QDialog {
 public:
  explicit VerifyDialog(QWidget* owner);
  // Starts checking the files the SFV file lists; false (after error 7) when no thread started.
  bool Start(const std::string& sfvPath);
  ~VerifyDialog() override;
  bool Finished() const { return finished_; }
  QListView* LogView() const { return logView_; }

 private:
  void Refresh();
  // Shared with the thread, which may outlive the dialog.
  std::shared_ptr<JobLog> log_;
  WorkerToken worker_;
  bool finished_ = false;
  JobLogModel* model_;
  QListView* logView_;
  QTimer timer_;
};

// Asks for an SFV file and shows its check; nothing when the user cancels the file dialog.
void RunVerifyCommand(QWidget* owner);
