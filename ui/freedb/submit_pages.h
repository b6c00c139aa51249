// The submission wizard's last steps: "Ready to Submit" shows the submission built afresh from the
// pages; "Submitting..." sends it on a worker thread (the window stays responsive, Cancel ends the
// exchange) and moves on to the closing page when the server accepted it.
#pragma once
#include <string>

#include "ui/freedb/wizard_pages.h"
#include "ui/worker_thread.h"

class QPlainTextEdit;
class QProgressBar;

class ReadyPage : public WizardPage {
 public:
  ReadyPage();
  QPlainTextEdit* Text() const { return text_; }
  void initializePage() override;
  bool isComplete() const override;

 private:
  QPlainTextEdit* text_;
};

class SubmittingPage : public WizardPage {
 public:
  SubmittingPage();
  ~SubmittingPage() override;
  QProgressBar* Progress() const { return progress_; }
  void initializePage() override;
  bool isComplete() const override { return done_; }
  // Ends a running exchange without a message (the wizard was cancelled).
  void Cancel();
  // True while the exchange runs.
  bool Sending() const { return sending_; }

 private:
  void Send();
  void Finished(int result, const std::string& refusal);

  QProgressBar* progress_;
  WorkerToken worker_;
  bool sending_ = false;
  bool done_ = false;
};
