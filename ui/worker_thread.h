// Work that may wait on a drive or the network, kept off the user-interface thread: it runs on a
// detached thread of its own, and its result comes back to the UI thread as a queued call. A
// receiver that is gone by then (a dialog the user cancelled) simply gets nothing, and the thread
// ends on its own when its work does (a network exchange ends by its time-out).
#pragma once
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

// Runs work() on a new thread, then done(result) on the UI thread while receiver still exists.
// work must use only values it owns (copies), never widgets. False when no thread could be made.
template <typename Result>
bool RunOffUiThread(QObject* receiver, std::function<Result()> work, std::function<void(Result)> done) {
  QPointer<QObject> alive(receiver);  // copied across threads, tested on the UI thread only
  try {
    std::thread([alive, work = std::move(work), done = std::move(done)]() mutable {
      Result result = work();
      if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [alive, done = std::move(done), result = std::move(result)] {
              if (alive) done(result);
            },
            Qt::QueuedConnection);
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}
