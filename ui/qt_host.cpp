/*
 * Puts the host's dialogs and status updates onto the UI thread: every public call wraps its work
 * in RunOnUiThread, which runs it at once on the UI thread and otherwise blocks the calling thread
 * until the UI thread has run it. Results come back through locals that the lambdas capture by
 * reference, which stay valid because the caller waits.
 */
#include "ui/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "ui/freedb/matches_dialog.h"
#include "ui/qt_text.h"

// The object's thread is what RunOnUiThread compares against, so it is moved to the application's
// thread whichever thread creates it.
QtHost::QtHost() { moveToThread(QApplication::instance()->thread()); }

void QtHost::RunOnUiThread(const std::function<void()>& fn) {
  if (QThread::currentThread() == thread()) {
    fn();
    return;
  }
  // A blocking queued call made from the UI thread itself would wait on its own event loop
  // forever, hence the check above; capturing fn by reference holds because this call returns only
  // after fn has run.
  QMetaObject::invokeMethod(
      this, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void QtHost::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
  RunOnUiThread([&] {
    QMessageBox box(owner_);
    box.setWindowTitle(Q(title));
    box.setText(Q(text));
    // Any icon other than Error, Warning or Question shows as Information.
    box.setIcon(icon == MessageIcon::Error      ? QMessageBox::Critical
                : icon == MessageIcon::Warning  ? QMessageBox::Warning
                : icon == MessageIcon::Question ? QMessageBox::Question
                                                : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
  });
}

bool QtHost::AskYesNo(const std::string& title, const std::string& question) {
  bool yes = false;
  RunOnUiThread([&] {
    // Closing the box without pressing Yes counts as No.
    yes = QMessageBox::question(owner_, Q(title), Q(question), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  });
  return yes;
}

void QtHost::SetStatusText(const std::string& text) {
  RunOnUiThread([&] {
    if (views_.SetStatusText) views_.SetStatusText(Q(text));
  });
}

void QtHost::UpdateSelectionInfo() {
  RunOnUiThread([&] {
    if (views_.UpdateSelectionInfo) views_.UpdateSelectionInfo();
  });
}

int QtHost::ChooseRow(RowChoice kind, const std::string&, const std::vector<std::string>& rows, int preselected) {
  // Stays -1 unless ChooseMatch returns another row.
  int chosen = -1;
  RunOnUiThread([&] { chosen = ChooseMatch(owner_, kind, rows, preselected); });
  return chosen;
}
