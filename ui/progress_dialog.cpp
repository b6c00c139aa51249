/*
 * Builds the rip progress window and drives it while a job runs on its own thread. RunJob hands
 * StartRip a front end whose callbacks post queued calls back to the dialog, then starts a timer
 * whose Tick reads the job's counters, sets both bars, the percentages and the remaining times,
 * and scrolls the log to its current row. When the job reports its end, OnJobEnded stops the
 * timer, joins the thread, runs a last Tick, fills in the summary and relabels Cancel; from then
 * on reject closes the dialog instead of cancelling. The job handle is shared with the rip thread
 * and the log's delegate, and the log model reads the handle's Log.
 */
#include "ui/progress_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/rip_start.h"
#include "app/settings_session.h"
#include "config/settings.h"
#include "disc/track_list.h"
#include "host/error_numbers.h"
#include "host/host.h"
#include "i18n/format_text.h"
#include "i18n/text.h"
#include "rip/progress.h"
#include "ui/dialog_text.h"
#include "ui/elided_label.h"
#include "ui/help.h"
#include "ui/link_button.h"
#include "ui/links.h"
#include "ui/log_line_delegate.h"
#include "ui/models/job_log_model.h"
#include "ui/qt_text.h"
#include "ui/rip_notice.h"
#include "ui/rip_summary.h"

namespace {

// Passed to TranslateDialog as this dialog's template id.
constexpr int kProgressTemplate = 100;

// Whole seconds of an estimate: 1 h 2 min 3 s gives (1 × 60 + 2) × 60 + 3 = 3723.
uint32_t TotalSeconds(const ProgressEstimate& e) { return (e.Hours * 60 + e.Minutes) * 60 + e.Seconds; }

// The track is part of the job: what remains of it is never more than what remains of the job. The
// track's own estimate alone is wild while its first sectors are being read.
ProgressEstimate TrackRemaining(const ProgressEstimate& track, const ProgressEstimate& job) {
  // Example: a track estimate of 10 min 0 s (600 s) against a job estimate of 4 min 0 s (240 s)
  // returns the job's estimate; equal totals keep the track's own.
  return TotalSeconds(track) > TotalSeconds(job) ? job : track;
}

// Wide enough for the widest figures the text can show, so that no digit is ever cut off.
void FitWidestFigures(QLabel* label, const std::string& widest) {
  // Measures the formatted text in the label's current font and adds 4 pixels of slack; this is
  // only a minimum, so shorter times leave spare room rather than shrinking the label.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(Q(widest)) + 4);
}

}  // namespace

// job_ is made in the initializer so the log model and the delegate built below can be handed it.
ProgressDialog::ProgressDialog(QWidget* owner) : QDialog(owner), job_(std::make_shared<RipJobHandle>()) {
  setWindowTitle(QStringLiteral("Ripping..."));
  SetHelpTopic(this, "ripping.htm");
  auto* layout = new QVBoxLayout(this);

  auto* links = new QGroupBox(this);
  auto* linkGrid = new QGridLayout(links);
  auto* waiting = WithId(new QLabel(QStringLiteral("While you are waiting..."), links), 10);
  QFont bold = waiting->font();
  bold.setBold(true);
  waiting->setFont(bold);
  linkGrid->addWidget(waiting, 0, 0, 1, 2);
  auto* download = WithId(new LinkButton(QStringLiteral("Download"), links), 302);
  connect(download, &QPushButton::clicked, this, [] { OpenWebLink(1); });
  linkGrid->addWidget(download, 1, 0);
  linkGrid->addWidget(WithId(new QLabel(QStringLiteral("some MP3s!"), links), 121), 1, 1);
  auto* music = WithId(new LinkButton(QStringLiteral("Get more Music!"), links), 118);
  connect(music, &QPushButton::clicked, this, [] { OpenWebLink(2); });
  linkGrid->addWidget(music, 2, 0, 1, 2, Qt::AlignLeft);
  linkGrid->setColumnStretch(1, 1);
  layout->addWidget(links);

  auto* logGroup = WithId(new QGroupBox(QStringLiteral("Job Log"), this), 119);
  auto* logLayout = new QVBoxLayout(logGroup);
  logView_ = new QListView(logGroup);
  // The model reads the job's log; Tick calls its Refresh on each timer tick.
  model_ = new JobLogModel(job_->Log, this);
  logView_->setModel(model_);
  logView_->setItemDelegate(new LogLineDelegate(logView_, job_));
  logView_->setUniformItemSizes(true);
  logView_->setSelectionMode(QAbstractItemView::NoSelection);
  logView_->setMinimumSize(460, 150);
  logLayout->addWidget(logView_);
  layout->addWidget(logGroup, 1);
  summary_ = new RipSummary(this);
  // Hidden until OnJobEnded fills it in, so while the job runs the log takes the space.
  summary_->hide();
  layout->addWidget(summary_);

  auto* progress = WithId(new QGroupBox(QStringLiteral("Job Progress"), this), 120);
  auto* grid = new QGridLayout(progress);
  fileName_ = new ElidedLabel(progress);
  fileName_->setMinimumWidth(200);
  trackRemaining_ = new QLabel(progress);
  trackPercent_ = new QLabel(QStringLiteral("0%"), progress);
  jobPercent_ = new QLabel(QStringLiteral("0%"), progress);
  for (QLabel* percent : {trackPercent_, jobPercent_}) percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  trackBar_ = new QProgressBar(progress);
  jobBar_ = new QProgressBar(progress);
  for (QProgressBar* bar : {trackBar_, jobBar_}) {
    // Both bars run from 0 to 100, so the percent Tick computes goes in unchanged.
    bar->setRange(0, 100);
    bar->setTextVisible(false);
  }
  grid->addWidget(fileName_, 0, 0);
  grid->addWidget(trackRemaining_, 0, 1, Qt::AlignRight);
  grid->addWidget(trackPercent_, 1, 1);
  grid->addWidget(trackBar_, 2, 0, 1, 2);
  grid->addWidget(jobPercent_, 3, 1);
  grid->addWidget(jobBar_, 4, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  layout->addWidget(progress);

  auto* bottom = new QHBoxLayout;
  jobRemaining_ = new QLabel(this);
  cancel_ = WithId(new QPushButton(QStringLiteral("Cancel"), this), 2);
  cancel_->setDefault(true);
  // Cancel goes through reject, the same path as Escape and the window's close button, so all
  // three either cancel the job or, once it has ended, close.
  connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);
  bottom->addWidget(jobRemaining_, 1);
  bottom->addWidget(cancel_);
  layout->addLayout(bottom);

  TranslateDialog(this, kProgressTemplate);
  // Sized from the same format texts Tick fills in, so the labels keep their width as the figures
  // change.
  FitWidestFigures(trackRemaining_, FormatText(GetText(kTextRemainingTime), {88, 88}));
  FitWidestFigures(jobRemaining_, FormatText(GetText(kTextRemainingHms), {88, 88, 88}));
  // Connected here but started only by RunJob, once the job has started.
  connect(&timer_, &QTimer::timeout, this, &ProgressDialog::Tick);
}

ProgressDialog::~ProgressDialog() {
  // The job has ended before the dialog can close; its thread has only its return left.
  if (thread_.joinable()) thread_.join();
}

int ProgressDialog::RunJob() {
  // Nothing to rip: the dialog is never shown.
  if (!gTrackList.SelectedCount()) {
    ShowError(kErrorNoAudioTracks);
    return 0;
  }
  RipFrontEnd frontEnd;
  // Both callbacks run on the rip thread; each posts a queued call so the label and OnJobEnded are
  // only touched on the dialog's thread. They capture this, which stays valid because the
  // destructor joins the thread.
  frontEnd.ShowFileName = [this](const std::string& name) {
    QMetaObject::invokeMethod(
        this, [this, text = Q(name)] { fileName_->SetFullText(text); }, Qt::QueuedConnection);
  };
  frontEnd.JobEnded = [this] { QMetaObject::invokeMethod(this, &ProgressDialog::OnJobEnded, Qt::QueuedConnection); };
  std::string folder;
  const int started = StartRip(std::string(), frontEnd, job_, &thread_, &folder);
  folder_ = Q(folder);
  // RipDlgRefresh is the tick interval in milliseconds; 0 falls back to 100 ms.
  if (started == 0)
    timer_.start(gSettings.RipDlgRefresh ? static_cast<int>(gSettings.RipDlgRefresh) : 100);
  else
    ended_ = true;  // the error was shown; the first press closes the dialog
  // Blocks in a local event loop until reject calls done; the queued callbacks and the timer ticks
  // are delivered inside it.
  exec();
  // Returns 1 even when the job failed to start.
  return 1;
}

void ProgressDialog::Tick() {
  const RipCounters& c = job_->Counters;
  // One reading of the clock serves both estimates, so the track and the job agree on how much
  // time has passed.
  const uint32_t now = TickCount();
  const uint32_t trackPercent = Percent(c.TrackPosition, c.TrackLength), jobPercent = Percent(c.JobDone, c.JobTotal);
  trackPercent_->setText(QStringLiteral("%1%").arg(trackPercent));
  trackBar_->setValue(static_cast<int>(trackPercent));
  jobPercent_->setText(QStringLiteral("%1%").arg(jobPercent));
  jobBar_->setValue(static_cast<int>(jobPercent));
  const ProgressEstimate job = EstimateProgress(c.JobStart, c.JobTotal, c.JobDone, now);
  const ProgressEstimate track =
      TrackRemaining(EstimateProgress(c.TrackStart, c.TrackLength, c.TrackPosition, now), job);
  trackRemaining_->setText(Q(FormatText(GetText(kTextRemainingTime), {track.Minutes, track.Seconds})));
  jobRemaining_->setText(Q(FormatText(GetText(kTextRemainingHms), {job.Hours, job.Minutes, job.Seconds})));
  // Refresh returns the row to show, or a negative value when there is none to scroll to.
  const int selected = model_->Refresh();
  if (selected >= 0) logView_->scrollTo(model_->index(selected));
}

void ProgressDialog::OnJobEnded() {
  // Stopping the timer first means no Tick runs while the join below waits.
  timer_.stop();
  // JobEnded is posted from the rip thread, which may still be returning; joining here leaves the
  // destructor nothing to wait for.
  if (thread_.joinable()) thread_.join();
  // One last Tick shows the counters as the thread left them.
  Tick();
  const RipOutcome outcome = job_->Outcome();
  // A cancelled or failed job keeps showing how far it came; it will not go on, so nothing remains.
  if (outcome.Finished) {
    for (QLabel* percent : {trackPercent_, jobPercent_}) percent->setText(QStringLiteral("100%"));
    trackBar_->setValue(100);
    jobBar_->setValue(100);
  } else {
    trackRemaining_->clear();
    jobRemaining_->clear();
  }
  // The button keeps its place; only its text changes, and ended_ below turns its press into
  // Close.
  cancel_->setText(Text(kTextClose));
  job_->Cancel();
  ended_ = true;
  // folder_ was set in RunJob from what StartRip reported.
  summary_->Show(outcome.Tracks, folder_);
  KeepRipOutcome(outcome);
  // Sent after the dialog's own figures are final; nothing is sent while the program has the
  // focus.
  NotifyRipEnded(outcome);
}

// Overrides QDialog::reject so Escape and the close button cannot dismiss the dialog while a job
// runs.
void ProgressDialog::reject() {
  if (ended_) {
    // Closes with result 1 once the job has ended or failed to start.
    done(1);
    return;
  }
  // Only asks the job to stop; the dialog stays open until the job reports its end through
  // JobEnded.
  job_->Cancel();
}
