// Work that may wait on a drive, the network or many files, kept off the user-interface thread:
// it runs on a detached thread of its own, and its result comes back to the UI thread as a queued
// call. A receiver that is gone by then (a dialog the user closed), or work that was cancelled,
// gets nothing; the thread ends on its own when its work does, sooner when the work watches the
// cancel flag (a network exchange ends within a tenth of a second).
#pragma once
#include <QCoreApplication>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

// The cancel flag of one piece of work, shared by the window that started it and the worker, so
// either may outlive the other.
class WorkerToken {
 public:
  void Cancel() { flag_->store(true); }
  bool Cancelled() const { return flag_->load(); }
  const std::atomic<bool>* Flag() const { return flag_.get(); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

// Runs work(cancel) on a new thread, then done(result) on the UI thread while receiver still
// exists and token was not cancelled. work must use only values it owns (copies), never widgets
// or the program's records; cancel is token's flag. False when no thread could be made.
template <typename Result>
bool RunOffUiThread(QObject* receiver, const WorkerToken& token,
                    std::function<Result(const std::atomic<bool>* cancel)> work, std::function<void(Result)> done) {
  QPointer<QObject> alive(receiver);  // copied across threads, tested on the UI thread only
  try {
    std::thread([alive, token, work = std::move(work), done = std::move(done)]() mutable {
      Result result = work(token.Flag());
      if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [alive, token, done = std::move(done), result = std::move(result)] {
              if (alive && !token.Cancelled()) done(result);
            },
            Qt::QueuedConnection);
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}
