// The progress dialog on real rips of the demo disc in a virtual drive whose track 2 has three
// unreadable sectors, with a loopback AccurateRip database that knows the disc: each track's line
// shows its verdict with its icon and reasons, the job's end shows the counts, the folder and Open
// Folder and keeps the log; a cancelled job leaves the bars where they stood and no empty folder.
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "accuraterip/disc_ids.h"
#include "config/settings.h"
#include "disc/track_list.h"
#include "tests/accuraterip/ar_fixture.h"
#include "tests/ui/demo_desktop.h"
#include "tools/demo_disc/dbar_file.h"
#include "ui/elided_label.h"
#include "ui/log_line_delegate.h"
#include "ui/main_window.h"
#include "ui/models/job_log_model.h"
#include "ui/models/track_model.h"
#include "ui/progress_dialog.h"
#include "ui/qt_host.h"
#include "ui/rip_summary.h"
#include "ui/verdict_look.h"

Q_DECLARE_METATYPE(TrackVerdict)

namespace {

// Track 2 of the demo disc runs from sector 900 to 2249.
constexpr char kFaults[] = "error = 1500 1502 permanent\n";
constexpr int kFast = 0, kParanoia = 2, kVerified = 3;

QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

struct VerdictRow {
  QString Text;
  QImage Icon;
};

// The lines of the dialog's log that carry a track's verdict, as the log draws them.
std::vector<VerdictRow> VerdictRows(ProgressDialog& dialog) {
  std::vector<VerdictRow> rows;
  QListView* view = dialog.LogView();
  auto* delegate = static_cast<LogLineDelegate*>(view->itemDelegate());
  for (int row = 0; row < view->model()->rowCount(); ++row) {
    const QModelIndex index = view->model()->index(row, 0);
    if (LogLineKind(index.data(JobLogModel::kTypeRole).toUInt()) != kLogVerdict) continue;
    const LogLineDelegate::Look look = delegate->LookOf(index);
    rows.push_back({look.Text, Picture(look.Icon)});
  }
  return rows;
}

}  // namespace

class ProgressTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  Program program_;
  MainWindow* window_ = nullptr;
  TestArServer server_;
  std::string arServer_;
  int job_ = 0;

  // Rips the rows in a folder of its own, accepting any error box, and hands the dialog to
  // inspect once the job has ended, before it closes. cancel: press Cancel as soon as it shows.
  void Rip(const QList<int>& rows, const std::function<void(ProgressDialog&)>& inspect, bool cancel = false) {
    gTrackList.SelectAll(false);
    for (int row : rows) gTrackList.SetSelected(row, true);
    window_->Model()->Sync();
    const QString base = dir_.path() + QStringLiteral("/job%1").arg(++job_);
    QVERIFY(QDir().mkpath(base));
    SetTextField(gSettings.BaseOutDir, S(base).c_str());
    bool inspected = false, cancelled = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) box->accept();
        auto* dialog = qobject_cast<ProgressDialog*>(window);
        if (!dialog || !dialog->isVisible()) continue;
        if (cancel && !cancelled) {
          cancelled = true;
          dialog->CancelButton()->click();
        }
        if (dialog->JobEnded() && !inspected) {
          inspected = true;
          inspect(*dialog);
          dialog->CancelButton()->click();
        }
      }
    });
    poll.start(20);
    ProgressDialog dialog(window_);
    QCOMPARE(dialog.RunJob(), 1);
    QVERIFY(inspected);
  }

 private slots:
  void initTestCase() {
    QVERIFY(PrepareDemoRun(S(dir_.path()), BW_DEMO_CUE, 64, nullptr, kFaults));
    QVERIFY(StartDesktop(program_));
    window_ = program_.Window.get();
    QCOMPARE(gTrackList.RowCount(), 4);
    // The database knows the disc as the image holds it.
    std::string bin = BW_DEMO_CUE, path, error;
    bin.replace(bin.size() - 3, 3, "bin");
    const auto leadOut = static_cast<int32_t>(std::filesystem::file_size(bin) / 2352);
    QVERIFY2(WriteImageDbar(bin, {0, 900, 2250, 3375}, leadOut, server_.root + "/files", &path, &error), error.c_str());
    QVERIFY(server_.Start());
    arServer_ = server_.Base();
  }

  void eachTrackShowsItsVerdictAndTheEndCountsThem_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("database");  // the database is asked and knows the disc
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<TrackVerdict>>("verdicts");
    QTest::addColumn<QString>("counts");
    using V = TrackVerdict;
    QTest::newRow("fast, the database confirms")
        << kFast << true << QList<int>{0, 2} << QList<V>{V::Accurate, V::Accurate} << "2 tracks: 2 accurate";
    QTest::newRow("Paranoia, unreadable sectors in track 2")
        << kParanoia << true << QList<int>{0, 1} << QList<V>{V::Accurate, V::Suspicious}
        << "2 tracks: 1 accurate, 1 suspicious";
    QTest::newRow("verified, a disc the database lacks")
        << kVerified << false << QList<int>{2} << QList<V>{V::Consistent} << "1 track: 1 consistent";
    QTest::newRow("fast, a read error ends the job")
        << kFast << false << QList<int>{0, 1} << QList<V>{V::Unverified, V::Failed}
        << "2 tracks: 1 unverified, 1 failed";
  }

  void eachTrackShowsItsVerdictAndTheEndCountsThem() {
    QFETCH(int, mode);
    QFETCH(bool, database);
    QFETCH(QList<int>, rows);
    QFETCH(QList<TrackVerdict>, verdicts);
    QFETCH(QString, counts);
    gSettings.RipMode = static_cast<uint32_t>(mode);
    gSettings.AccurateRip = database || mode == kVerified;
    // A database that answers "not found" for every disc.
    SetTextField(gSettings.AccurateRipServer, (database ? arServer_ : arServer_ + "nowhere/").c_str());
    Rip(rows, [&](ProgressDialog& dialog) {
      const std::vector<VerdictRow> shown = VerdictRows(dialog);
      QCOMPARE(static_cast<qsizetype>(shown.size()), verdicts.size());
      for (qsizetype i = 0; i < verdicts.size(); ++i) {
        const QString start = QStringLiteral("Track %1: %2").arg(rows[i] + 1).arg(VerdictWord(verdicts[i]));
        QVERIFY2(shown[size_t(i)].Text.startsWith(start), qPrintable(shown[size_t(i)].Text));
        QCOMPARE(shown[size_t(i)].Icon, Picture(VerdictIcon(verdicts[i])));
        // A copy that is not known good says why.
        if (verdicts[i] == TrackVerdict::Suspicious || verdicts[i] == TrackVerdict::Failed)
          QVERIFY2(shown[size_t(i)].Text.contains(QStringLiteral(" \u2014 ")), qPrintable(shown[size_t(i)].Text));
      }
      RipSummary* summary = dialog.Summary();
      QVERIFY(summary->isVisible());
      QCOMPARE(summary->CountsText(), counts);
      QVERIFY(QDir(summary->Folder()).exists());
      QVERIFY(summary->Folder().startsWith(QString::fromUtf8(gSettings.BaseOutDir)));
      QVERIFY(summary->OpenFolderButton()->isEnabled());
      // After an error as after success the log stays, and the bars tell which.
      QVERIFY(dialog.LogView()->model()->rowCount() > 2 * rows.size());
      const bool finished = verdicts.back() != TrackVerdict::Failed;
      QCOMPARE(dialog.JobBar()->value() == 100, finished);
    });
  }

  void theVerdictsLookDifferent() {
    for (TrackVerdict a : kTrackVerdicts) {
      QVERIFY(!VerdictIcon(a).isNull());
      for (TrackVerdict b : kTrackVerdicts)
        if (a != b) QVERIFY(Picture(VerdictIcon(a)) != Picture(VerdictIcon(b)));
    }
  }

  void aLongFileNameEndsInAnEllipsisAndLeavesTheDialogsWidth() {
    ProgressDialog dialog(window_);
    dialog.show();
    QApplication::processEvents();
    const int width = dialog.width();
    const QString name = QString(40, QLatin1Char('x')) + QStringLiteral(" - ") + QString(200, QLatin1Char('y'));
    dialog.FileNameLabel()->SetFullText(name + QStringLiteral(".flac"));
    QApplication::processEvents();
    QCOMPARE(dialog.width(), width);
    QVERIFY(dialog.FileNameLabel()->text().contains(QChar(0x2026)));
    QVERIFY(dialog.FileNameLabel()->text().endsWith(QStringLiteral(".flac")));
    QCOMPARE(dialog.FileNameLabel()->toolTip(), name + QStringLiteral(".flac"));
    dialog.hide();
  }

  void aCancelledJobLeavesTheBarsAndNoEmptyFolder() {
    gSettings.RipMode = kParanoia;
    gSettings.AccurateRip = 0;
    QString folder;
    Rip(
        {1},  // track 2 with its unreadable sectors: Paranoia takes seconds over them
        [&](ProgressDialog& dialog) {
          for (QProgressBar* bar : {dialog.TrackBar(), dialog.JobBar()}) QVERIFY(bar->value() < 100);
          for (const RipTrackResult& track : dialog.Job()->Tracks()) QCOMPARE(track.Verdict, TrackVerdict::Failed);
          folder = dialog.Summary()->Folder();
          QVERIFY(!dialog.Summary()->OpenFolderButton()->isEnabled());
        },
        true);
    QVERIFY(!folder.isEmpty());
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    // The base folder above it was the user's and stays.
    QVERIFY(QFileInfo(QString::fromUtf8(gSettings.BaseOutDir)).isDir());
  }
};

QTEST_MAIN(ProgressTest)
#include "progress_test.moc"
