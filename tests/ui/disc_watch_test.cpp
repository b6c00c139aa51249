// The running program notices discs: the demo disc taken out of its virtual drive empties the track
// list, another image put in fills it and runs the automatic freedb lookup against a loopback
// server, without any command from the user.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "config/settings.h"
#include "disc/tracks.h"
#include "freedb/disc_id.h"
#include "tests/freedb/cddb_server.h"
#include "tools/demo_disc/disc_writer.h"
#include "tools/screenshots/demo_run.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/startup.h"
#include "vdrive/vdrive.h"

namespace {

// Generous: the watch looks every two seconds, and a loaded machine may be slow to schedule it.
constexpr int kWaitMs = 20000;

std::string Titles() {
  std::string text;
  for (int row = 0; row < gTrackList.RowCount(); ++row) text += gTrackList.GetCell(row, kColTitle) + "|";
  return text;
}

}  // namespace

class DiscWatchTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  Program program_;

 private slots:
  void swappedDiscsAreNoticedAndLookedUp() {
    const std::string folder = dir_.path().toStdString();
    QVERIFY(PrepareDemoRun(folder, BW_DEMO_CUE, 0, [](Settings& settings) {
      settings.UseMusicBrainz = 0;
      settings.CDText = 0;
    }));
    QVERIFY(StartDesktop(program_));
    QCOMPARE(gTrackList.RowCount(), 4);
    QCOMPARE(VDriveCount(), 1);
    VirtualDrive* drive = VDriveAt(0);

    DiscSpec other;
    other.Folder = folder;
    other.Name = "other";
    other.Tracks = {{5, false, ""}, {6, false, ""}, {7, false, ""}};
    std::string error;
    QVERIFY2(WriteDisc(other, &error), error.c_str());
    const std::string id = FreedbDiscIdText(FreedbDiscId(MsfTocFromFrames({150, 150 + 375, 150 + 825}, 150 + 1350)));
    TestCddbServer server;
    server.AddEntry("rock", id, "DTITLE=Swap Band / Swapped\nTTITLE0=First\nTTITLE1=Second\nTTITLE2=Third\n");
    QVERIFY(server.Start());
    server.UseDirectly();
    gSettings.CDDBQueryMode = 1;  // from now on every new disc is looked up without asking

    QElapsedTimer clock;
    clock.start();
    VDriveOpenTray(drive);
    QTRY_VERIFY_WITH_TIMEOUT(IsNoDisc(), kWaitMs);
    qInfo("the empty drive was noticed after %lld ms", static_cast<long long>(clock.elapsed()));

    clock.restart();
    QVERIFY2(VDriveCloseTray(drive, folder + "/other.cue", &error), error.c_str());
    QTRY_COMPARE_WITH_TIMEOUT(Titles(), std::string("First|Second|Third|"), kWaitMs);
    qInfo("the new disc was listed and looked up after %lld ms", static_cast<long long>(clock.elapsed()));
    QCOMPARE(gTrackList.GetCell(0, kColArtist), std::string("Swap Band"));
    bool queried = false;
    for (const std::string& request : server.Captured("req")) queried |= request.find(id) != std::string::npos;
    QVERIFY(queried);
    ShutDownDesktop(program_);
  }
};

QTEST_MAIN(DiscWatchTest)
#include "disc_watch_test.moc"
