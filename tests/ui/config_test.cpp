// The Configuration sheet and the freedb Sites dialog, on the offscreen platform: the demo disc
// and quirky virtual drives, and the project's CDDB test server on loopback.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/settings_session.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "disc/cdplayer_ini.h"
#include "disc/refresh.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "freedb/transport.h"
#include "tests/drive/test_discs.h"
#include "tests/freedb/cddb_server.h"
#include "tests/ui/ui_test_support.h"
#include "tools/screenshots/demo_run.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/settings/cd_drives_page.h"
#include "ui/settings/config_sheet.h"
#include "ui/settings/freedb_page.h"
#include "ui/settings/sites_dialog.h"
#include "ui/startup.h"
#include "ui/track_list_view.h"
#include "vdrive/vdrive.h"

namespace {

enum Page { kNaming, kFreedb, kCdDrives, kParanoia, kMisc };

// The text of the next message box, which is then closed with its default button.
QString NextMessage() {
  QString text;
  bool seen = false;
  WhenOpen<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    seen = true;
    box->accept();
  });
  return QTest::qWaitFor([&] { return seen; }, 10000) ? text : QStringLiteral("(no message box)");
}

// The stored settings that differ between a and b, by name, plus the drive's sector count per read.
QStringList Differences(const Settings& a, const Settings& b) {
  QStringList names;
  for (const SettingValue& value : kSettingValues) {
    const bool same = value.Kind == kSettingString
                          ? std::strcmp(GetStringSetting(a, value), GetStringSetting(b, value)) == 0
                          : GetDwordSetting(a, value) == GetDwordSetting(b, value);
    if (!same) names << value.Name;
  }
  if (a.Drive.SectorsPerRead != b.Drive.SectorsPerRead) names << "SectorsPerRead";
  return names;
}

constexpr char kCapabilities[] =
    "capabilities = 2A 18 01 02 40 80 08 20 1B 90 00 00 02 00 00 00 00 00 00 00 00 00 00 01 00 00\n";
constexpr char kDeaf[] =
    "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\nread.Read10 = fail\nread.C3 = fail\n"
    "read.GoldStar = fail\nread.MMC4 = fail\n";

}  // namespace

class ConfigTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  Program program_;
  MainWindow* window_ = nullptr;
  Settings started_;  // each test starts from these settings and the demo disc

  // A virtual drive with this disc and profile; product names the drive in the combo box.
  VirtualDrive* Insert(const char* product, const std::string& profile, bool dataOnly = false) {
    TestDisc disc;
    disc.Tracks = dataOnly ? std::vector<TestTrack>{{true, 300}} : std::vector<TestTrack>{{false, 300}, {false, 300}};
    disc.Profile = "product = " + std::string(product) + "\n" + profile;
    VirtualDrive* model = nullptr;
    InsertTestDisc(WriteTestDisc(TestDiscFolder(), product, disc), kInterfaceAspi, &model);
    return model;
  }

  // Picks the drive whose product is shown in the combo box, as the user confirms a choice.
  static bool PickDrive(CdDrivesPage* page, const char* product) {
    const int index = page->Drives()->findText(QString::fromLatin1(product), Qt::MatchContains);
    if (index < 0) return false;
    page->Drives()->setCurrentIndex(index);
    emit page->Drives()->activated(index);
    return true;
  }

 private slots:
  void initTestCase() {
    QVERIFY(PrepareDemoRun(S(dir_.path()), BW_DEMO_CUE, 0, nullptr));
    QVERIFY(StartDesktop(program_));
    // The demo disc's texts in the cdplayer.ini cache, the first source a refresh asks: a reset to
    // the defaults sends no lookup out to the network behind the tests' backs.
    QVERIFY(SaveCdPlayerEntry());
    window_ = program_.Window.get();
    started_ = gSettings;
  }

  void cleanup() {
    gSettings = gStoredSettings = started_;
    SetCddbTimeout(kCddbTimeoutMs);
    RefreshToc(kRefreshToc);
    window_->Model()->Sync();
  }

  // OK lets only the pages that were shown store; the first page always is. Each case shows one
  // more page and changes one control there; every other setting must come through unchanged,
  // also those that a page could not show as they are (no Paranoia radio for 0xC7, a replacement
  // byte that is no character, a sector count per read that differs from MaxRip).
  void okStoresOnlyThePagesShown() {
    gSettings.ParanoiaMode = 0xC7;
    gSettings.Drive.SectorsPerRead = 7;
    gSettings.RepChar = '\xE9';  // Latin-1 from an old settings file: no UTF-8 character
    gSettings.CDDBQueryMode = 2;
    gStoredSettings = gSettings;
    const Settings before = gSettings;
    struct Case {
      const char* name;
      int page;
      std::function<void(QWidget*)> change;
      std::function<void(Settings&)> expected;  // before, changed as the sheet must have changed it
    };
    const Case cases[] = {
        {"naming alone", kNaming, [](QWidget* s) { Control<QLineEdit>(s, 701)->setText("%2 - %1"); },
         [](Settings& e) { SetTextField(e.FilenameFmt, "%2 - %1"); }},
        {"empty replacement", kNaming, [](QWidget* s) { Control<QLineEdit>(s, 702)->clear(); },
         [](Settings& e) { e.RepChar = '\0'; }},
        {"paranoia untouched", kParanoia, [](QWidget*) {}, [](Settings&) {}},
        {"paranoia no skips", kParanoia, [](QWidget* s) { Control<QRadioButton>(s, 3203)->click(); },
         [](Settings& e) { e.ParanoiaMode = 0xFF; }},
        {"misc frames", kMisc, [](QWidget* s) { Control<QLineEdit>(s, 1701)->setText("20"); },
         [](Settings& e) { e.MaxRip = e.Drive.SectorsPerRead = 20; }},
        {"misc not a number", kMisc, [](QWidget* s) { Control<QLineEdit>(s, 1706)->setText("fast"); },
         [](Settings& e) {
           e.RipDlgRefresh = 0;
           e.Drive.SectorsPerRead = e.MaxRip;
         }},
        {"freedb never", kFreedb,
         [](QWidget* s) {
           Control<QRadioButton>(s, 606)->click();
           Control<QLineEdit>(s, 610)->setText("3128");
         },
         [](Settings& e) {
           e.CDDBQueryMode = 0;
           e.ProxyPort = 3128;
         }},
    };
    for (const Case& c : cases) {
      gSettings = gStoredSettings = before;
      ConfigSheet sheet(window_);
      sheet.show();
      sheet.Tabs()->setCurrentIndex(c.page);
      c.change(&sheet);
      sheet.accept();
      QCOMPARE(sheet.Outcome(), ConfigOutcome::Kept);
      Settings expected = before;
      c.expected(expected);
      QVERIFY2(Differences(gStoredSettings, expected).isEmpty(),
               qPrintable(c.name + (": " + Differences(gStoredSettings, expected).join(' '))));
      QVERIFY2(Differences(gSettings, expected).isEmpty(), c.name);
    }
    // Cancel keeps nothing, whatever was changed.
    gSettings = gStoredSettings = before;
    ConfigSheet sheet(window_);
    sheet.show();
    Control<QLineEdit>(&sheet, 701)->setText("changed");
    sheet.Tabs()->setCurrentIndex(kMisc);
    Control<QLineEdit>(&sheet, 1701)->setText("3");
    sheet.reject();
    QCOMPARE(sheet.Outcome(), ConfigOutcome::Cancelled);
    QCOMPARE(Differences(gStoredSettings, before), QStringList());
  }

  // Each quirky drive shows its identity, speed and capabilities, and "Auto-detect now" finds the
  // method that drive answers, or says why none was found; nothing is stored until OK.
  void cdDrivesPageOnQuirkyDrives() {
    struct Case {
      const char* product;
      std::string profile;
      bool dataOnly;
      QString speed;          // the speed the address text shows
      QStringList supported;  // the features list's rows with the "supported" image
      int method;             // the combo's item after detection (method + 1), or
      QString message;        // the message shown instead
    };
    const QStringList builtIn = {"Read CD-R",
                                 "Read CD-RW",
                                 "Audio playback",
                                 "Mode 2 Form 1",
                                 "Mode 2 Form 2",
                                 "Multisession",
                                 "CD-DA",
                                 "CD-DA Stream is Accurate",
                                 "Read R-W Subchannel",
                                 "C2 Pointers",
                                 "ISRC",
                                 "UPC",
                                 "Can Lock",
                                 "Can Eject",
                                 "Separate Volume",
                                 "Separate Mute"};
    const Case cases[] = {
        {"ZEROS", "read.MMC = zeros\n", false, ">40X<", builtIn, 2, {}},
        {"SWITCH",
         "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\ndensity.Read10 = 0x82\nspeed = 24\n",
         false,
         ">24X<",
         builtIn,
         4,
         {}},
        {"RW-4000",
         std::string("vendor = TOLVANE\n") + kCapabilities,
         false,
         ">40X<",
         {"Read CD-R", "Write CD-RW", "Multisession", "Read Barcode", "Can Eject", "R-W in Lead-in", "DVD-CSS"},
         1,
         {}},
        {"DEAF", kDeaf, false, ">40X<", builtIn, -1, "Could not detect any usable audio extraction method!"},
        {"DATAONLY", "", true, ">40X<", builtIn, -1, "You must insert a CD that has audio tracks on it!"},
    };
    for (const Case& c : cases) Insert(c.product, c.profile, c.dataOnly);
    gSettings.ReadMethod = -1;
    gSettings.Drive.SectorsPerRead = 5;
    const Settings before = gSettings;
    ConfigSheet sheet(window_);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(kCdDrives);
    CdDrivesPage* page = sheet.Drives();
    QCOMPARE(page->Methods()->currentText(), QString("Auto-Detect"));
    QCOMPARE(page->Methods()->count(), 12);
    QVERIFY2(page->Drives()->currentText().contains("DEMO CD-ROM"), "the current drive is selected");
    for (const Case& c : cases) {
      QVERIFY2(PickDrive(page, c.product), c.product);
      QVERIFY2(page->Identity()->text().contains(QString(">") + c.product), c.product);
      QVERIFY2(page->Address()->text().contains(c.speed), qPrintable(page->Address()->text()));
      QStringList supported;
      QCOMPARE(page->Features()->count(), 37);
      for (int row = 0; row < page->Features()->count(); ++row)
        if (page->Features()->item(row)->data(Qt::UserRole).toBool()) supported << page->Features()->item(row)->text();
      QCOMPARE(supported, c.supported);
      page->Methods()->setCurrentIndex(0);
      if (!c.message.isEmpty()) {
        page->DetectButton()->click();
        QCOMPARE(NextMessage(), c.message);
        QTRY_VERIFY(page->DetectButton()->isEnabled());
        QCOMPARE(page->Methods()->currentIndex(), 0);
      } else {
        page->DetectButton()->click();
        QTRY_VERIFY(page->DetectButton()->isEnabled());
        QVERIFY2(page->Methods()->currentIndex() == c.method, c.product);
      }
    }
    QCOMPARE(Differences(gSettings, before), QStringList());

    // OK with another drive and "Sony" makes that drive current with that method.
    QVERIFY(PickDrive(page, "SWITCH"));
    page->Methods()->setCurrentText("Sony");
    sheet.accept();
    QCOMPARE(sheet.Outcome(), ConfigOutcome::DriveChanged);
    QCOMPARE(gStoredSettings.ReadMethod, 8);
    QCOMPARE(gSettings.Drive.SectorsPerRead, uint32_t(before.MaxRip));  // a new drive reads MaxRip sectors
    InquiryInfo info = {};
    QVERIFY(Inquiry(gSettings.Drive, info));
    QCOMPARE(QString(info.Product).trimmed(), QString("SWITCH"));
  }

  // Detection reads the drive on a worker thread: while the drive is slow to answer, the window
  // goes on working, and the sheet cannot be closed until the detection has ended.
  void autoDetectRunsOffTheUiThread() {
    VirtualDrive* slow = Insert("SLOW", "read.MMC = zeros\n");
    std::atomic<bool> hold{true};
    std::atomic<int> readsOnUiThread{0}, readsElsewhere{0};
    QThread* ui = QThread::currentThread();
    VDriveSetObserver(slow, [&](const VDriveCommand& command) {
      if (command.Cdb[0] != 0xBE && command.Cdb[0] != 0x28) return;
      if (QThread::currentThread() == ui) {
        ++readsOnUiThread;
        return;
      }
      ++readsElsewhere;
      while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    ConfigSheet sheet(window_);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(kCdDrives);
    CdDrivesPage* page = sheet.Drives();
    QVERIFY(PickDrive(page, "SLOW"));
    page->DetectButton()->click();
    QTRY_VERIFY(readsElsewhere > 0);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QTRY_VERIFY(ticks >= 3);
    QVERIFY(!sheet.Buttons()->isEnabled());
    QVERIFY(!page->DetectButton()->isEnabled());
    sheet.reject();
    QVERIFY2(sheet.isVisible(), "Cancel waits for the detection");
    hold = false;
    QTRY_VERIFY(page->DetectButton()->isEnabled());
    VDriveSetObserver(slow, {});
    QCOMPARE(page->Methods()->currentText(), QString("MMC2"));
    QVERIFY(sheet.Buttons()->isEnabled());
    QCOMPARE(readsOnUiThread.load(), 0);
    sheet.reject();
    QVERIFY(!sheet.isVisible());
  }

  // Reset to default settings: No leaves the sheet open and nothing changed; Yes closes it like
  // Cancel, restores every default (the drive too) and reads the disc again.
  void resetToDefaults() {
    const Settings before = gSettings;
    gSettings.MaxRip = 3;
    SetTextField(gSettings.FilenameFmt, "%1");
    gSettings.Drive.Interface = kInterfaceIoctl;
    gSettings.Drive.DriveLetter = 'Y';  // no such drive
    gStoredSettings = gSettings;
    RefreshToc(kRefreshToc);
    window_->Model()->Sync();
    QVERIFY(IsNoDisc());
    for (bool yes : {false, true}) {
      bool stillOpen = false;
      WhenOpen<ConfigSheet>([&](ConfigSheet* sheet) {
        sheet->Tabs()->setCurrentIndex(kMisc);
        Control<QLineEdit>(sheet, 1701)->setText("99");
        WhenOpen<QMessageBox>([&, sheet, yes](QMessageBox* box) {
          QCOMPARE(box->text(), QString("Do you really want to restore the default settings?"));
          box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
          if (yes) return;
          QTimer::singleShot(0, [&, sheet] {
            stillOpen = sheet->isVisible();
            sheet->reject();
          });
        });
        Control<QPushButton>(sheet, 1709)->click();
      });
      window_->RunCommand(kCmdConfiguration);
      if (!yes) {
        QVERIFY(stillOpen);
        QCOMPARE(gSettings.MaxRip, uint16_t(3));
        QCOMPARE(gStoredSettings.Drive.DriveLetter, 'Y');
        continue;
      }
      QCOMPARE(gSettings.MaxRip, uint16_t(40));  // the typed 99 was not stored
      QCOMPARE(gStoredSettings.MaxRip, uint16_t(40));
      QCOMPARE(QString(gStoredSettings.FilenameFmt), QString(before.FilenameFmt));
      QCOMPARE(gSettings.Drive.Interface, uint32_t(kInterfaceAspi));
      QVERIFY(!IsNoDisc());
      QCOMPARE(window_->TrackView()->model()->rowCount(), 4);
    }
  }

  // Sites...: the list shows the server's http sites as the engine orders them (the reverse of
  // the answer), and the chosen one fills the page's server field; the button says
  // "Connect..." while the dialog runs.
  void sitesDialogFillsTheServerField() {
    TestCddbServer server;
    const std::string sites = server.root + "/sites.txt";
    std::ofstream(sites) << "210 OK, site information follows (until terminating `.')\r\n"
                            "a.example.org http 80 /~cddb/cddb.cgi N000.00 W000.00 First\r\n"
                            "b.example.org cddbp 8880 - N001.00 W001.00 Not http\r\n"
                            "c.example.org http 8080 /cgi N049.27 E011.04 Third,  with   blanks\r\n"
                            "d.example.org http 80 /~cddb/cddb.cgi S033.52 E151.12 Fourth\r\n.\r\n";
    QVERIFY(server.Start({"--sites", sites}));
    server.UseDirectly();
    const QString address = Q(gSettings.CDDBServer);
    ConfigSheet sheet(window_);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(kFreedb);
    auto* page = dynamic_cast<FreedbPage*>(sheet.Tabs()->currentWidget());
    QVERIFY(page);
    QCOMPARE(page->Server()->text(), address);
    QStringList rows;
    QString description, buttonText;
    WhenOpen<SitesDialog>([&](SitesDialog* dialog) {
      QTRY_VERIFY(!dialog->Fetching());
      for (int i = 0; i < dialog->List()->topLevelItemCount(); ++i) rows << dialog->List()->topLevelItem(i)->text(0);
      description = dialog->List()->topLevelItem(1)->text(4);
      buttonText = page->SitesButton()->text();
      dialog->List()->setCurrentItem(dialog->List()->topLevelItem(1));
      Control<QPushButton>(dialog, 1)->click();
    });
    page->SitesButton()->click();
    QCOMPARE(rows, QStringList({"d.example.org", "c.example.org", "a.example.org"}));
    QCOMPARE(description, QString("Third,  with   blanks"));
    QCOMPARE(buttonText, QString("Connect..."));
    QCOMPARE(page->SitesButton()->text(), QString("Sites..."));
    QCOMPARE(page->Server()->text(), QString("c.example.org"));
    QCOMPARE(Q(gSettings.CDDBServer), address);  // stored only by the sheet's OK
    sheet.accept();
    QCOMPARE(QString(gStoredSettings.CDDBServer), QString("c.example.org"));
  }

  // A server that never answers leaves the dialog responsive and Cancel ends it at once; one that
  // times out, or answers garbage, ends it with the error box and the field unchanged.
  void sitesDialogOnABadServer() {
    struct Case {
      const char* name;
      const char* switchName;
      bool cancel;
      QString message;
    };
    const Case cases[] = {
        {"stalled, cancelled", "--stall", true, {}},
        {"stalled, timed out", "--stall", false, "Could not connect to freedb server!"},
        {"garbage", "--garbage", false, "Error during freedb request!"},
    };
    for (const Case& c : cases) {
      TestCddbServer server;
      QVERIFY(server.Start({c.switchName}));
      server.UseDirectly();
      SetCddbTimeout(c.cancel ? 20000 : 300);
      SitesDialog dialog(window_, gSettings, "127.0.0.1:1");  // a fallback that refuses at once
      QString message;
      bool stillFetching = false;
      int ticks = 0;
      QTimer timer;
      connect(&timer, &QTimer::timeout, [&] { ++ticks; });
      timer.start(10);
      if (c.cancel) {
        WhenOpen<SitesDialog>([&](SitesDialog* d) {
          QTRY_VERIFY(ticks >= 5);
          QTRY_VERIFY(server.Captured("req").size() == 1);
          stillFetching = d->Fetching();
          Control<QPushButton>(d, 2)->click();
        });
      } else {
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
          message = box->text();
          box->accept();
        });
      }
      QCOMPARE(dialog.exec(), int(QDialog::Rejected));
      QCOMPARE(message, c.message);
      if (c.cancel) QVERIFY2(stillFetching, "Cancel ended the dialog while the server kept silent");
      QVERIFY(dialog.ChosenSite().isEmpty());
    }
    SetCddbTimeout(kCddbTimeoutMs);
  }

  void cleanupTestCase() { ShutDownDesktop(program_); }
};

QTEST_MAIN(ConfigTest)
#include "config_test.moc"
