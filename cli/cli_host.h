// The engine's host for a terminal: message boxes go to stderr ("Error: <text>" for errors),
// questions take the answer given on the command line, and work that a worker thread hands to the
// user-interface thread runs on the main thread while RunWorker waits.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"

class CliHost : public Host {
 public:
  // answerYes: how every question is answered (--yes / --no). The thread that constructs the
  // host is its user-interface thread.
  explicit CliHost(bool answerYes);
  // Changes the answer; before any worker thread runs.
  void SetAnswerYes(bool yes) { answerYes_ = yes; }

  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
  bool AskYesNo(const std::string& title, const std::string& question) override;
  void SetStatusText(const std::string& text) override {}
  void UpdateSelectionInfo() override {}
  void RunOnUiThread(const std::function<void()>& fn) override;
  int ChooseRow(RowChoice kind, const std::string& title, const std::vector<std::string>& rows,
                int preselected) override;

  // Runs work on a new thread and, until it returns, runs on this (the user-interface) thread
  // whatever the worker passes to RunOnUiThread. Returns the work's result.
  int RunWorker(const std::function<int()>& work);

  // The first error shown, for --json: the program's error number (0 for a message that is none
  // of them), its text and what follows the text (the file and the reason).
  struct Error {
    int Number = 0;
    std::string Text, Detail;
  };
  // False when no error was shown.
  bool FirstError(Error* error);

 private:
  struct Task {
    const std::function<void()>* Fn;
    bool Done = false;
  };
  bool answerYes_;
  std::thread::id uiThread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task*> tasks_;
  bool workerDone_ = false;
  std::mutex outputMutex_;
  bool hasError_ = false;
  Error firstError_;  // guarded by outputMutex_
};
