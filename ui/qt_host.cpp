#include "ui/qt_host.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

#include "ui/qt_text.h"

QtHost::QtHost() { moveToThread(QApplication::instance()->thread()); }

void QtHost::RunOnUiThread(const std::function<void()>& fn) {
  if (QThread::currentThread() == thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(
      this, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void QtHost::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
  RunOnUiThread([&] {
    QMessageBox box(owner_);
    box.setWindowTitle(Q(title));
    box.setText(Q(text));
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

int QtHost::ChooseRow(const std::string& title, const std::vector<std::string>& rows, int preselected) {
  int chosen = -1;
  RunOnUiThread([&] {
    QStringList items;
    for (const std::string& row : rows) items << Q(row);
    bool ok = false;
    const QString item =
        QInputDialog::getItem(owner_, Q(title), QString(), items, preselected < 0 ? 0 : preselected, false, &ok);
    if (ok) chosen = static_cast<int>(items.indexOf(item));
  });
  return chosen;
}
