/*
 * Stores the log lines and the selection under one mutex and tells a single observer of each
 * change. Every mutator copies the observer while holding the lock and calls the copy after
 * releasing it. An observer can therefore call back into the log without deadlock, and a
 * concurrent SetObserver cannot change the function during the call.
 */
#include "joblog/job_log.h"

void JobLog::Append(const std::string& text, uint32_t type, bool select) {
  JobLogLine line{text, type};
  JobLogObserver observer;
  {
    std::lock_guard<std::mutex> hold(lock_);
    log_.Lines.push_back(line);
    if (select) log_.Selected = static_cast<int>(log_.Lines.size()) - 1;
    observer = observer_;
  }
  // The pointer refers to this function's local copy and is valid only for the duration of the
  // call.
  if (observer) observer(&line);
}

void JobLog::AddLogLine(const std::string& text, uint32_t type) { Append(text, type, true); }

void JobLog::AppendLogLine(const std::string& text, uint32_t type) { Append(text, type, false); }

void JobLog::DeleteLastLine() {
  JobLogObserver observer;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // An empty log returns here, before any observer is copied, so no notification is sent.
    if (log_.Lines.empty()) return;
    log_.Lines.pop_back();
    if (log_.Selected >= static_cast<int>(log_.Lines.size())) log_.Selected = static_cast<int>(log_.Lines.size()) - 1;
    observer = observer_;
  }
  if (observer) observer(nullptr);
}

int JobLog::LineCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(log_.Lines.size());
}

uint32_t JobLog::LineType(int index) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (index < 0 || index >= static_cast<int>(log_.Lines.size())) return 0;
  return log_.Lines[index].Type;
}

JobLogSnapshot JobLog::Snapshot() const {
  std::lock_guard<std::mutex> hold(lock_);
  return log_;
}

void JobLog::SetObserver(JobLogObserver observer) {
  std::lock_guard<std::mutex> hold(lock_);
  observer_ = std::move(observer);
}
