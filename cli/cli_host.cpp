/*
 * Implements the terminal host. Output to stderr goes under one lock that also guards the first
 * recorded error. RunOnUiThread and RunWorker share a task queue, a mutex and one condition
 * variable: a worker queues a task and sleeps until RunWorker, looping on the UI thread, runs it
 * and marks it done.
 */
#include "cli/cli_host.h"

#include <cstdio>

CliHost::CliHost(bool answerYes) : answerYes_(answerYes), uiThread_(std::this_thread::get_id()) {}

namespace {

// The numbered error whose text the message starts with ("<text>" or "<text>: <detail>").
CliHost::Error SplitError(const std::string& text) {
  // A known text matches only alone or followed by ": " and a detail; empty texts are skipped,
  // since they would prefix every message.
  for (int number = 1; number <= kErrorCount; ++number) {
    const std::string known = ErrorText(number);
    if (known.empty() || text.compare(0, known.size(), known) != 0) continue;
    if (text.size() == known.size()) return {number, known, ""};
    if (text.compare(known.size(), 2, ": ") == 0) return {number, known, text.substr(known.size() + 2)};
  }
  return {0, text, ""};
}

}  // namespace

void CliHost::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
  std::lock_guard<std::mutex> lock(outputMutex_);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  // Only the first error is kept; later ones are printed but do not replace it.
  if (icon != MessageIcon::Error || hasError_) return;
  hasError_ = true;
  firstError_ = SplitError(text);
}

bool CliHost::FirstError(Error* error) {
  std::lock_guard<std::mutex> lock(outputMutex_);
  if (hasError_) *error = firstError_;
  return hasError_;
}

bool CliHost::AskYesNo(const std::string&, const std::string& question) {
  std::lock_guard<std::mutex> lock(outputMutex_);
  std::fprintf(stderr, "%s %s\n", question.c_str(), answerYes_ ? "[yes]" : "[no]");
  return answerYes_;
}

int CliHost::ChooseRow(RowChoice, const std::string& title, const std::vector<std::string>& rows, int preselected) {
  if (rows.empty() || !answerYes_) return -1;
  const int chosen = preselected >= 0 && preselected < static_cast<int>(rows.size()) ? preselected : 0;
  std::lock_guard<std::mutex> lock(outputMutex_);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), rows[chosen].c_str());
  return chosen;
}

void CliHost::RunOnUiThread(const std::function<void()>& fn) {
  // On the UI thread itself the function runs at once, since waiting for the loop would deadlock.
  if (std::this_thread::get_id() == uiThread_) {
    fn();
    return;
  }
  // The task lives on this stack frame, so the caller must stay blocked until Done is set.
  Task task{&fn};
  std::unique_lock<std::mutex> lock(mutex_);
  tasks_.push_back(&task);
  wake_.notify_all();
  wake_.wait(lock, [&] { return task.Done; });
}

int CliHost::RunWorker(const std::function<int()>& work) {
  int result = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workerDone_ = false;
  }
  std::thread worker([&] {
    result = work();
    std::lock_guard<std::mutex> lock(mutex_);
    workerDone_ = true;
    wake_.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return workerDone_ || !tasks_.empty(); });
    // Queued tasks are drained before leaving, even after the worker has finished.
    if (tasks_.empty()) break;
    Task* task = tasks_.front();
    tasks_.pop_front();
    lock.unlock();
    (*task->Fn)();
    lock.lock();
    task->Done = true;
    wake_.notify_all();
  }
  lock.unlock();
  worker.join();
  return result;
}
