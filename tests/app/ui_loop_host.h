// A host for the app tests whose user-interface thread is the test's main thread: work that a
// worker hands to it waits in a queue until the main thread's loop runs it, as a front end's
// event loop does.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"

// A host whose user-interface thread is the test's main thread: work handed to it from a worker
// waits in a queue until the main thread's loop runs it, as a front end's event loop does.
class UiLoopHost : public Host {
 public:
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages.push_back(title + ": " + text);
  }
  bool AskYesNo(const std::string&, const std::string& question) override {
    std::lock_guard<std::mutex> lock(mutex_);
    questions.push_back(question);
    return answer;
  }
  void SetStatusText(const std::string&) override {}
  void UpdateSelectionInfo() override {}
  void RunOnUiThread(const std::function<void()>& fn) override {
    if (std::this_thread::get_id() == ui_) return fn();
    std::unique_lock<std::mutex> lock(mutex_);
    bool done = false;
    queue_.push_back([&] {
      fn();
      done = true;
    });
    ran_.wait(lock, [&] { return done; });
  }
  int ChooseRow(RowChoice, const std::string&, const std::vector<std::string>&, int preselected) override {
    return preselected;
  }
  // Runs what workers handed to the user-interface thread so far.
  void RunQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!queue_.empty()) {
      std::function<void()> work = std::move(queue_.front());
      queue_.pop_front();
      work();  // under the lock: the waiting worker sees `done` only once it ran
    }
    ran_.notify_all();
  }
  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages;
  }
  // Runs what workers hand over until done() is true.
  template <typename Done>
  void RunQueuedUntil(Done done) {
    while (!done()) {
      RunQueued();
      std::this_thread::yield();
    }
    RunQueued();
  }

  bool answer = true;                  // the answer to every question
  std::vector<std::string> questions;  // asked on the user-interface thread only

 private:
  const std::thread::id ui_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable ran_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::string> messages;
};
