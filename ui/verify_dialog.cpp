/*
 * Checks an SFV file on a worker thread and shows the results in a job log. The thread writes into
 * the JobLog that log_ shares with it. A 100 ms timer makes Refresh update the model from that log
 * and scroll to the row the model names. When the work ends, the done callback sets finished_ and
 * refreshes a last time, which stops the timer. The destructor cancels the token, so a late
 * callback never reaches a destroyed dialog.
 */
#include "ui/verify_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "checksum/sfv_verify.h"
#include "host/error_numbers.h"
#include "host/host.h"
#include "i18n/text.h"
#include "joblog/job_log.h"
#include "ui/dialog_text.h"
#include "ui/help.h"
#include "ui/log_line_delegate.h"
#include "ui/models/job_log_model.h"
#include "ui/qt_text.h"

namespace {
constexpr int kVerifyTemplate = 100;
}

// The log is created shared, so the worker's copy of the pointer can keep it alive after the
// dialog has closed.
VerifyDialog::VerifyDialog(QWidget* owner) : QDialog(owner), log_(std::make_shared<JobLog>()) {
  SetHelpTopic(this, "verify.htm");
  auto* layout = new QVBoxLayout(this);
  auto* group = WithId(new QGroupBox(QStringLiteral("Job Log"), this), 119);
  auto* groupLayout = new QVBoxLayout(group);
  logView_ = new QListView(group);
  model_ = new JobLogModel(*log_, this);
  logView_->setModel(model_);
  logView_->setItemDelegate(new LogLineDelegate(logView_));
  logView_->setUniformItemSizes(true);
  logView_->setSelectionMode(QAbstractItemView::NoSelection);
  logView_->setMinimumSize(460, 220);
  groupLayout->addWidget(logView_);
  layout->addWidget(group, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  WithId(buttons->button(QDialogButtonBox::Close), 2);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  TranslateDialog(this, kVerifyTemplate);
  setWindowTitle(Text(kTextVerifyingFiles));
  // The timer is connected but not started. Start starts it only after the thread exists.
  connect(&timer_, &QTimer::timeout, this, &VerifyDialog::Refresh);
}

VerifyDialog::~VerifyDialog() { worker_.Cancel(); }

bool VerifyDialog::Start(const std::string& sfvPath) {
  const bool started = RunOffUiThread<int>(
      this, worker_,
      [log = log_, sfvPath](const std::atomic<bool>* cancel) {
        VerifySfvFile(sfvPath, *log, cancel);
        return 0;
      },
      [this](int) {
        // This runs on the UI thread. The final Refresh picks up the last lines and, seeing
        // finished_ set, stops the polling.
        finished_ = true;
        Refresh();
      });
  if (!started) {
    ShowError(kErrorThread);
    return false;
  }
  timer_.start(100);
  return true;
}

void VerifyDialog::Refresh() {
  const bool finished = Finished();
  // The model's Refresh returns a row to scroll to, or a negative value when there is none.
  const int selected = model_->Refresh();
  if (selected >= 0) logView_->scrollTo(model_->index(selected));
  if (finished) timer_.stop();
}

void RunVerifyCommand(QWidget* owner) {
  const QStringList parts = TextList(kTextSfvFileFilter);
  QStringList filters;
  // The filter text list alternates display filters with other entries. Only the even-indexed
  // entries are kept, and a trailing unpaired entry is skipped.
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  const QString path = QFileDialog::getOpenFileName(owner, Text(kTextSelectSfvFile), QString(), filters.join(";;"));
  if (path.isEmpty()) return;
  VerifyDialog dialog(owner);
  dialog.Start(S(path));  // without a thread the dialog stays open, empty, until it is closed
  dialog.exec();
}
