// The freedb dialogs of the desktop program against the loopback CDDB and MusicBrainz test
// servers, over real sockets, on the demo disc in a virtual drive (offscreen platform).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "app/online_lookup.h"
#include "app/settings_session.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "disc/track_list.h"
#include "drive/mmc.h"
#include "freedb/disc_id.h"
#include "freedb/lookup.h"
#include "freedb/transport.h"
#include "musicbrainz/disc_id.h"
#include "tests/freedb/cddb_server.h"
#include "tests/musicbrainz/musicbrainz_server.h"
#include "tools/screenshots/demo_run.h"
#include "ui/freedb/matches_dialog.h"
#include "ui/freedb/submission_wizard.h"
#include "ui/freedb/submit_pages.h"
#include "ui/freedb/track_titles_page.h"
#include "ui/freedb/wizard_pages.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/startup.h"

namespace {

// Calls fn with the first visible top-level window of type D once one is open; polls meanwhile.
template <typename D>
void WhenOpen(std::function<void(D*)> fn) {
  QTimer::singleShot(20, [fn] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) return fn(d);
    WhenOpen<D>(fn);
  });
}

// While it lives, closes every message box that opens and keeps the last one's text.
class MessageCloser {
 public:
  MessageCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          text = box->text();
          box->accept();
        }
    });
    timer_.start(20);
  }
  QString text;

 private:
  QTimer timer_;
};

// The title editor open in the list, or nullptr.
QLineEdit* OpenEditor(const QTreeWidget* list) {
  for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>())
    if (editor->isVisible()) return editor;
  return nullptr;
}

std::vector<std::string> Titles() {
  std::vector<std::string> titles;
  for (int r = 0; r < gTrackList.RowCount(); ++r) titles.push_back(gTrackList.GetCell(r, kColTitle));
  return titles;
}

QStringList RowTexts(const QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
    rows << cells.join('|');
  }
  return rows;
}

QStringList Headings(const QTreeWidget* list) {
  QStringList headings;
  for (int c = 0; c < list->columnCount(); ++c) headings << list->headerItem()->text(c);
  return headings;
}

constexpr char kEntryTitles[] = "TTITLE0=One\nTTITLE1=Two\nTTITLE2=Three\nTTITLE3=Four\n";

}  // namespace

class FreedbUiTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  Program program_;
  MainWindow* window_ = nullptr;
  std::string discId_;
  std::vector<std::string> demoTitles_;

  // The demo disc's texts back in the table, no entry read before, freedb only.
  void init() {
    gFreedbDisc = FreedbDiscRecord{};
    gSettings.AutoSaveCDDBResult = 0;  // a cached answer would come back at the refresh
    window_->RunCommand(kCmdRefresh);
    for (int r = 0; r < gTrackList.RowCount() && r < static_cast<int>(demoTitles_.size()); ++r)
      gTrackList.SetCell(r, kColTitle, demoTitles_[r]);
    gSettings.UseMusicBrainz = 0;
    SetTextField(gSettings.CDDBEmail, "tester@example.org");
    SetCddbTimeout(kCddbTimeoutMs);
  }
  // Lets the UI thread run until the query thread has ended.
  void WaitForQueryEnd() {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([ended] {
      WaitOnlineLookup();
      *ended = true;
    }).detach();
    QTRY_VERIFY_WITH_TIMEOUT(ended->load(), 15000);
  }
  void UseServer(const TestCddbServer& server) {
    SetTextField(gSettings.CDDBServer, ("127.0.0.1:" + std::to_string(server.port)).c_str());
    gSettings.UseProxy = 0;
  }

 private slots:
  void initTestCase() {
    QVERIFY(PrepareDemoRun(S(dir_.path()), BW_DEMO_CUE, 48, nullptr));
    QVERIFY(StartDesktop(program_));
    window_ = program_.Window.get();
    Toc msfToc;
    QVERIFY(ReadCurrentMsfToc(&msfToc));
    discId_ = FreedbDiscIdText(FreedbDiscId(msfToc));
    demoTitles_ = Titles();
    QCOMPARE(demoTitles_.size(), size_t{4});
  }

  void severalMatchesAreListedInTheServersOrderAndTheChosenOneFillsTheTable() {
    init();
    TestCddbServer server;
    server.AddEntry("misc", discId_, std::string("DTITLE=Misc Band / Misc Disc\n") + kEntryTitles);
    server.AddEntry("rock", discId_, "DTITLE=Rock Band / Rock Disc\nDYEAR=1999\nTTITLE0=R1\nTTITLE1=R2\n");
    QVERIFY(server.Start({"--extra-matches", "2"}));
    UseServer(server);

    QStringList shown, headings;
    QString title;
    WhenOpen<MatchesDialog>([&](MatchesDialog* dialog) {
      title = dialog->windowTitle();
      shown = RowTexts(dialog->List());
      headings = Headings(dialog->List());
      QCOMPARE(dialog->Chosen(), 0);  // the top row is preselected
      dialog->List()->setCurrentItem(dialog->List()->topLevelItem(1));
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    window_->RunCommand(kCmdFreedb);
    WaitForQueryEnd();
    QCOMPARE(gTrackList.GetCell(1, kColTitle), std::string("R2"));
    QCOMPARE(title, QString("Multiple freedb matches"));
    QCOMPARE(headings, QStringList({"Title", "Artist", "Category", "CDDB ID"}));
    const QString id = Q(discId_);
    QCOMPARE(shown, QStringList({"Misc Disc|Misc Band|misc|" + id, "Rock Disc|Rock Band|rock|" + id,
                                 "Title 1|Artist 1|misc|10000000", "Title 2|Artist 2|misc|10000001"}));
    QCOMPARE(gTrackList.GetCell(0, kColArtist), std::string("Rock Band"));
    QCOMPARE(gTrackList.GetCell(3, kColAlbum), std::string("Rock Disc"));
    QCOMPARE(gTrackList.GetCell(2, kColYear), std::string("1999"));
    // The model shows what the query wrote.
    QCOMPARE(window_->Model()->index(0, kColTitle).data().toString(), QString("R1"));

    // Cancelling the dialog changes nothing and says nothing.
    init();
    bool rejected = false;
    WhenOpen<MatchesDialog>([&rejected](MatchesDialog* dialog) {
      dialog->reject();
      rejected = true;
    });
    MessageCloser closer;
    window_->RunCommand(kCmdFreedb);
    WaitForQueryEnd();
    QVERIFY(rejected);
    QCOMPARE(Titles(), demoTitles_);
    QCOMPARE(closer.text, QString());
  }

  // A server that never answers, or answers junk, leaves the window working; the time-out or the
  // junk ends the query with its error box and an unchanged table.
  void stalledOrGarbageServersLeaveTheWindowResponsive() {
    const struct {
      const char* Switch;
      const char* Message;
    } cases[] = {{"--stall", "Could not connect to freedb server!"}, {"--garbage", "Error during freedb request!"}};
    for (const auto& c : cases) {
      init();
      SetCddbTimeout(1500);
      TestCddbServer server;
      server.AddEntry("rock", discId_, std::string("DTITLE=A / B\n") + kEntryTitles);
      QVERIFY(server.Start({c.Switch}));
      UseServer(server);
      int ticks = 0;
      QTimer timer;
      connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
      timer.start(50);
      MessageCloser closer;
      window_->RunCommand(kCmdFreedb);
      WaitForQueryEnd();
      QVERIFY2(closer.text.startsWith(c.Message), qPrintable(closer.text));
      if (QString(c.Switch) == "--stall") QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
      QCOMPARE(Titles(), demoTitles_);
    }
  }

  void severalMusicBrainzReleasesAreChosenInTheSameDialog() {
    init();
    Toc lbaToc;
    DriveAddress drive = gSettings.Drive;
    QVERIFY(ReadToc(drive, lbaToc.Bytes, 0, 0));
    MusicBrainzDisc disc;
    QVERIFY(MusicBrainzDiscOf(lbaToc, &disc));
    // JSON written with single quotes, which become double quotes.
    const auto json = [](std::string text) {
      std::replace(text.begin(), text.end(), '\'', '"');
      return text;
    };
    const auto release = [&json](const std::string& title, const std::string& date, const std::string& country,
                                 const std::string& label, const std::string& prefix) {
      std::string tracks;
      for (int i = 1; i <= 4; ++i)
        tracks += std::string(i > 1 ? ", " : "") + "{'position': " + std::to_string(i) + ", 'title': '" + prefix +
                  std::to_string(i) + "', 'artist-credit': [{'name': 'Ensemble', 'joinphrase': ''}]}";
      return json("{'title': '" + title + "', 'date': '" + date + "', 'country': '" + country +
                  "', 'artist-credit': [{'name': 'Ensemble', 'joinphrase': ''}], 'label-info': [{'label': {'name': '" +
                  label + "'}}], 'media': [{'position': 1, 'track-count': 4, 'tracks': [" + tracks + "]}]}");
    };
    TestMusicBrainzServer server;
    server.AddAnswer(disc.id, "{\"releases\": [" + release("Zebra Edition", "2004-05-01", "GB", "North", "z") + ", " +
                                  release("Alpha Edition", "1998", "DE", "Süd", "a") + "]}");
    QVERIFY(server.Start());
    gSettings.UseMusicBrainz = 1;
    SetTextField(gSettings.MusicBrainzServer, server.Url().c_str());

    QStringList shown, headings;
    WhenOpen<MatchesDialog>([&](MatchesDialog* dialog) {
      shown = RowTexts(dialog->List());
      headings = Headings(dialog->List());
      dialog->List()->setCurrentItem(dialog->List()->topLevelItem(1));
      dialog->accept();
    });
    window_->RunCommand(kCmdFreedb);
    WaitForQueryEnd();
    QCOMPARE(gTrackList.GetCell(3, kColTitle), std::string("a4"));
    QCOMPARE(headings, QStringList({"Artist", "Title", "Year", "Country", "Label"}));
    QCOMPARE(shown, QStringList({"Ensemble|Zebra Edition|2004|GB|North", "Ensemble|Alpha Edition|1998|DE|Süd"}));
    QCOMPARE(gTrackList.GetCell(0, kColAlbum), std::string("Alpha Edition"));
    QCOMPARE(gTrackList.GetCell(0, kColYear), std::string("1998"));
  }

  // Each case stops at the page whose check refuses, with that check's message.
  void wizardRefusesPlaceholderAddressEmptyTitleAndDefaultNames() {
    const struct {
      const char* Name;
      const char* Email;  // CDDBEmail when the wizard opens
      const char* Typed;  // typed over the address (nullptr: left as filled)
      const char* Title;  // the disc title on page 3
      int DefaultRow;     // a row left as "Track <DefaultRow + 1>"; -1: none
      int StopPage;
      const char* Message;  // nullptr: no refusal, the ready page is reached
    } cases[] = {
        {"placeholder", kDefaultCDDBEmail, nullptr, "Disc", -1, SubmissionWizard::kEmail,
         "You must specify a valid Email address"},
        {"typed placeholder", "me@example.org", kDefaultCDDBEmail, "Disc", -1, SubmissionWizard::kEmail,
         "You must specify a valid Email address"},
        {"empty title", "me@example.org", nullptr, "", -1, SubmissionWizard::kDisc,
         "You must specify at least a valid disc title"},
        {"default name", "me@example.org", nullptr, "Disc", 2, SubmissionWizard::kTracks,
         "You must not leave the default track name"},
        {"all good", "me@example.org", nullptr, "Disc", -1, SubmissionWizard::kReady, nullptr},
    };
    for (const auto& c : cases) {
      init();
      SetTextField(gSettings.CDDBEmail, c.Email);
      if (c.DefaultRow >= 0) gTrackList.SetCell(c.DefaultRow, kColTitle, "Track " + std::to_string(c.DefaultRow + 1));
      // The default text of another position is a real title.
      gTrackList.SetCell(0, kColTitle, "Track 2");
      gTrackList.SelectAll(true);
      SubmissionWizard wizard(window_);
      wizard.show();
      QCOMPARE(wizard.Email()->Address()->text(), QString(std::string(c.Email) == kDefaultCDDBEmail ? "" : c.Email));
      if (c.Typed) wizard.Email()->Address()->setText(c.Typed);
      wizard.Disc()->Title()->setText(c.Title);
      MessageCloser closer;
      for (int step = 0; step < 6 && wizard.currentId() != SubmissionWizard::kReady; ++step) {
        const int before = wizard.currentId();
        wizard.next();
        if (wizard.currentId() == before) break;  // refused
      }
      QVERIFY2(wizard.currentId() == c.StopPage, c.Name);
      if (c.Message)
        QVERIFY2(closer.text.startsWith(c.Message), qPrintable(QString(c.Name) + ": " + closer.text));
      else
        QVERIFY2(closer.text.isEmpty() && wizard.submission.find("TTITLE0=Track 2\r\n") != std::string::npos &&
                     wizard.Ready()->Text()->toPlainText().contains("TTITLE0=Track 2"),
                 c.Name);
      wizard.reject();
    }
  }

  void wizardSubmitsThroughItsPagesAndTheServerStoresTheEntry() {
    init();
    TestCddbServer server;
    QVERIFY(server.Start());
    UseServer(server);
    const std::vector<std::string> titles = {"Aurora", "Prism", "Stillness", "Finale"};
    for (int r = 0; r < 4; ++r) {
      gTrackList.SetCell(r, kColArtist, "The Synthetic Quartet");
      gTrackList.SetCell(r, kColAlbum, "Demo Works");
      gTrackList.SetCell(r, kColYear, "2026");
      gTrackList.SetCell(r, kColGenre, "Soundtrack");
      gTrackList.SetCell(r, kColComment, "");
    }
    std::vector<int> pages;
    bool finished = false;
    WhenOpen<SubmissionWizard>([&](SubmissionWizard* wizard) {
      QCOMPARE(wizard->Email()->Address()->text(), QString("tester@example.org"));
      wizard->Email()->Address()->setText("submitter@example.org");
      QCOMPARE(wizard->Disc()->Title()->text(), QString("Demo Works"));
      QCOMPARE(wizard->Category()->List()->currentText(), QString("soundtrack"));
      // Titles typed in place: Enter goes on to the next row's editor.
      for (int step = 0; step < 4; ++step) {
        pages.push_back(wizard->currentId());
        wizard->next();
      }
      QTreeWidget* list = wizard->Tracks()->List();
      list->setCurrentItem(list->topLevelItem(0));
      for (const std::string& title : titles) {
        QLineEdit* editor = OpenEditor(list);
        QVERIFY(editor);
        editor->setText(Q(title));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes the editor on the next turn of the loop.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
      list->setCurrentItem(list->topLevelItem(1));
      wizard->Tracks()->Comment()->setText("");
      QTest::keyClicks(wizard->Tracks()->Comment(), "Second movement");
      pages.push_back(wizard->currentId());
      wizard->next();  // ready
      pages.push_back(wizard->currentId());
      wizard->next();  // submitting
      pages.push_back(wizard->currentId());
      QTRY_COMPARE_WITH_TIMEOUT(wizard->currentId(), int(SubmissionWizard::kComplete), 10000);
      QVERIFY(!wizard->button(QWizard::BackButton)->isEnabled() || !wizard->button(QWizard::BackButton)->isVisible());
      wizard->button(QWizard::FinishButton)->click();
      finished = true;
    });
    window_->Menu().Action(kCmdSubmit)->trigger();
    QVERIFY(finished);
    QCOMPARE(pages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The request with its header lines, and the entry the server took from it.
    const std::vector<std::string> requests = server.Captured("req"), entries = server.Captured("submit");
    QCOMPARE(entries.size(), size_t{1});
    const std::string& s = requests.back();
    const std::vector<std::string> lines = {
        "Category: soundtrack\r\n", "Discid: " + discId_ + "\r\n", "User-Email: submitter@example.org\r\n",
        "Submit-Mode: submit\r\n",  "DISCID=" + discId_ + "\r\n",  "DTITLE=The Synthetic Quartet / Demo Works\r\n",
        "DYEAR=2026\r\n",           "DGENRE=Soundtrack\r\n",       "TTITLE0=Aurora\r\n",
        "TTITLE3=Finale\r\n",       "EXTT1=Second movement\r\n",   "EXTT2=\r\n",
        "# Revision: 0\r\n"};
    for (const std::string& line : lines) QVERIFY2(s.find(line) != std::string::npos, (line + s).c_str());
    // The server filed it as the disc's entry, and Finish kept the address.
    QCOMPARE(ReadFileBytes(server.root + "/entries/soundtrack/" + discId_), entries[0]);
    QCOMPARE(std::string(gStoredSettings.CDDBEmail), std::string("submitter@example.org"));
  }

  // Refusals and failures of the exchange cancel the wizard after their error box; Cancel ends a
  // stalled exchange at once, with no box. The address is kept only by Finish.
  void submissionFailuresAndCancelEndTheWizard() {
    const struct {
      std::vector<std::string> Switches;
      int TimeoutMs;
      bool Cancel;
      const char* Message;  // nullptr: none
    } cases[] = {
        {{"--submit-status", "500"}, kCddbTimeoutMs, false, "Error during freedb submission!"},
        {{"--stall"}, 1500, false, "Could not connect to freedb server!"},
        {{"--stall"}, 10 * 60 * 1000, true, nullptr},  // only the cancel can end it within the test
    };
    for (const auto& c : cases) {
      init();
      SetCddbTimeout(c.TimeoutMs);
      TestCddbServer server;
      QVERIFY(server.Start(c.Switches));
      UseServer(server);
      gSettings.CDDBEmail[0] = 0;
      gStoredSettings.CDDBEmail[0] = 0;
      for (int r = 0; r < 4; ++r) gTrackList.SetCell(r, kColAlbum, "Album");
      gTrackList.SelectAll(true);
      MessageCloser closer;
      int ticks = 0;
      {
        SubmissionWizard wizard(window_);
        wizard.show();
        wizard.Email()->Address()->setText("someone@example.org");
        for (int step = 0; step < 6 && wizard.currentId() != SubmissionWizard::kSubmitting; ++step) wizard.next();
        QCOMPARE(wizard.currentId(), int(SubmissionWizard::kSubmitting));
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(50);
        if (c.Cancel) {
          QTRY_VERIFY(wizard.Submitting()->Sending());
          // While it is sent, there is neither a way back nor on; Cancel stays.
          QVERIFY(!wizard.button(QWizard::BackButton)->isVisible() || !wizard.button(QWizard::BackButton)->isEnabled());
          QVERIFY(!wizard.button(QWizard::CommitButton)->isEnabled());
          QVERIFY(wizard.button(QWizard::CancelButton)->isEnabled());
          QTRY_COMPARE(server.Captured("req").size(), size_t{1});  // the server holds the request
          wizard.button(QWizard::CancelButton)->click();
          QVERIFY(!wizard.isVisible());
        } else {
          QTRY_VERIFY_WITH_TIMEOUT(!closer.text.isEmpty(), 15000);
          QTRY_VERIFY(!wizard.isVisible());
          QVERIFY2(closer.text.startsWith(c.Message), qPrintable(closer.text));
        }
      }  // the wizard's end waits for its exchange, which the cancel ended
      QVERIFY(ticks > 0);
      QTest::qWait(100);
      QVERIFY2(closer.text.isEmpty() == (c.Message == nullptr), qPrintable(closer.text));
      QCOMPARE(std::string(gStoredSettings.CDDBEmail), std::string());
    }
  }
};

QTEST_MAIN(FreedbUiTest)
#include "freedb_test.moc"
