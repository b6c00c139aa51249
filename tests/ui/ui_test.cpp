// The desktop program's windows on the demo disc in a virtual drive, on the offscreen platform.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/settings_session.h"
#include "config/settings.h"
#include "disc/track_list.h"
#include "disc/tracks.h"
#include "i18n/language.h"
#include "naming/folders.h"
#include "output/modules/registry.h"
#include "platform/paths.h"
#include "tests/ui/demo_desktop.h"
#include "tests/ui/ui_test_support.h"
#include "ui/about_box.h"
#include "ui/album_bar.h"
#include "ui/cd_player.h"
#include "ui/help.h"
#include "ui/languages.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/progress_dialog.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/settings/mp3_panel.h"
#include "ui/settings/rip_sheet.h"
#include "ui/startup.h"
#include "ui/tag_editor.h"
#include "ui/track_list_view.h"
#include "ui/verify_dialog.h"

namespace {

// These texts must match the entries of the sheet's module combo box and the names the Mp3Panel is
// built with, since the tests pick and compare modules by this exact text.
constexpr char kWav[] = "Microsoft Waveform (*.wav)";
constexpr char kLame[] = "LameEnc MPEG Layer 3 (*.mp3)";
constexpr char kBlade[] = "BladeEnc MPEG Layer 3 (*.mp3)";
constexpr char kWma[] = "Windows Media Audio (*.wma)";
// Tab indices of the RipSheet, passed to Tabs()->setCurrentIndex to show a page so that its
// controls get built and its settings get stored.
constexpr int kPageFormat = 2, kPageOptions = 3, kPageNormalization = 4;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// WAV size check below then rejects.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class UiTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  Program program_;
  MainWindow* window_ = nullptr;

  // Clears every row's selection before setting the given ones, then syncs the view model so the
  // window and album bar see the new selection.
  void Select(std::initializer_list<int> rows) {
    gTrackList.SelectAll(false);
    for (int row : rows) gTrackList.SetSelected(row, true);
    window_->Model()->Sync();
  }
  // Reloads the disc so that each test starts from the demo disc's own texts, whatever cells
  // earlier tests edited.
  void Refresh() { window_->RunCommand(kCmdRefresh); }

 private slots:
  void initTestCase() {
    QVERIFY(StartDemoDesktop(dir_.path(), program_));
    window_ = program_.Window.get();
    // The window must be active for the focus checks and key clicks below, such as the focus
    // moving to the genre box.
    QApplication::setActiveWindow(window_);
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }

  void startsOnTheDemoDisc() {
    QCOMPARE(gTrackList.RowCount(), 4);
    QVERIFY(!IsNoDisc());
    QVERIFY(window_->windowTitle().startsWith("Brindleworth - BRINDLE"));
    QCOMPARE(window_->TrackView()->model()->rowCount(), 4);
    // Column 7 of the track view is the comment column that the album bar and clipboard tests also
    // use.
    QCOMPARE(window_->TrackView()->model()->headerData(7, Qt::Horizontal).toString(), QString("Comment"));
  }

  // The editor open on a row's title, or nullptr.
  QLineEdit* TitleEditor(int row) {
    TrackListView* view = window_->TrackView();
    // An open title editor is the index widget of the title cell; without one, the cast yields
    // nullptr.
    return qobject_cast<QLineEdit*>(view->indexWidget(view->model()->index(row, kColTitle)));
  }

  void renameChainMovesOnWithEnterAndStopsAtEscape() {
    Refresh();
    // Return stores the text and opens the editor on the next row; Escape drops the text and ends
    // the chain without opening another editor.
    window_->TrackView()->EditTitle(1);
    QVERIFY(TitleEditor(1));
    TitleEditor(1)->setText("Second");
    QTest::keyClick(TitleEditor(1), Qt::Key_Return);
    QTRY_VERIFY(TitleEditor(2));
    QCOMPARE(Q(gTrackList.GetCell(1, kColTitle)), QString("Second"));
    const std::string third = gTrackList.GetCell(2, kColTitle);
    TitleEditor(2)->setText("Never stored");
    QTest::keyClick(TitleEditor(2), Qt::Key_Escape);
    QTRY_VERIFY(!TitleEditor(2));
    QCOMPARE(gTrackList.GetCell(2, kColTitle), third);
    // Escape on row 2 must not move the chain on to row 3.
    QVERIFY(!TitleEditor(3));
    // Enter on the last row stores it and ends the chain.
    window_->TrackView()->EditTitle(3);
    TitleEditor(3)->setText("Last");
    QTest::keyClick(TitleEditor(3), Qt::Key_Return);
    QTRY_VERIFY(!TitleEditor(3));
    QCOMPARE(Q(gTrackList.GetCell(3, kColTitle)), QString("Last"));
    for (int row = 0; row < 4; ++row) QVERIFY(!TitleEditor(row));
  }

  void albumBarWritesSelectedRowsOnEnterAndGenreAtOnce() {
    Refresh();
    Select({1, 3});
    AlbumBar* bar = window_->Album();
    // The year field accepts only four characters, so the typed "5" is dropped and Enter writes
    // "1999" to selected rows 1 and 3 only.
    QLineEdit* year = bar->Field(kColYear);
    year->setFocus();
    year->setText("1999");
    QTest::keyClicks(year, "5");  // a fifth digit does not fit
    QTest::keyClick(year, Qt::Key_Return);
    for (int row = 0; row < 4; ++row)
      QCOMPARE(Q(gTrackList.GetCell(row, kColYear)), row == 1 || row == 3 ? QString("1999") : QString());
    // After Enter the focus moves to the genre box, which is where the next edit happens.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->Genre()));
    const int jazz = bar->Genre()->findText("Jazz");
    QVERIFY(jazz >= 0);
    bar->Genre()->setCurrentIndex(jazz);
    // setCurrentIndex does not emit textActivated, which Qt emits only on user choice, so the test
    // emits it by hand; the genre is then written at once to the selected row 3 and not to the
    // unselected row 0.
    emit bar->Genre()->textActivated("Jazz");
    QCOMPARE(Q(gTrackList.GetCell(3, kColGenre)), QString("Jazz"));
    QCOMPARE(Q(gTrackList.GetCell(0, kColGenre)), QString());
    // The status text counts the selection; the shared text shows, a differing one empties.
    QCOMPARE(window_->StatusText(), QString("2 Track(s) selected."));
    gTrackList.SetCell(1, kColComment, "A");
    gTrackList.SetCell(3, kColComment, "B");
    window_->Model()->Sync();
    QCOMPARE(bar->Field(kColComment)->text(), QString());
    QCOMPARE(bar->Field(kColYear)->text(), QString("1999"));
  }

  void tagEditorWritesOnlyFilledFieldsOverMixedRows() {
    Refresh();
    // Rows 0 to 2 carry X, X, Y, so the selected rows disagree on the album and the editor shows
    // it empty, while their shared artist shows.
    const char* albums[] = {"X", "X", "Y", "Z"};
    for (int row = 0; row < 4; ++row) gTrackList.SetCell(row, kColAlbum, albums[row]);
    Select({0, 1, 2});
    TagEditor editor(window_);
    QCOMPARE(editor.Field(kColAlbum)->text(), QString());
    QCOMPARE(editor.Field(kColArtist)->text(), QString("The Synthetic Quartet"));
    editor.Field(kColYear)->setText("2001");
    // A cleared field counts as not filled: the artist stays on every row, and only the filled
    // year reaches the three selected rows; row 3 keeps its empty year.
    editor.Field(kColArtist)->clear();
    editor.accept();
    for (int row = 0; row < 4; ++row) {
      QCOMPARE(Q(gTrackList.GetCell(row, kColAlbum)), QString(albums[row]));
      QCOMPARE(Q(gTrackList.GetCell(row, kColYear)), row < 3 ? QString("2001") : QString());
      QCOMPARE(Q(gTrackList.GetCell(row, kColArtist)), QString("The Synthetic Quartet"));
    }
  }

  void clipboardHoldsEveryRowWithTabsAndCrLf() {
    Refresh();
    // Clearing first ensures the text checked below comes from the copy command.
    QApplication::clipboard()->clear();
    window_->RunCommand(kCmdCopy);
    const QString text = QApplication::clipboard()->text();
    // One CRLF ends each of the 4 rows; 32 tabs are 8 in each row.
    QCOMPARE(text.count("\r\n"), 4);
    QCOMPARE(text.count('\t'), 32);
    QVERIFY(text.startsWith("Morning Chords\t00:12\t"));
  }

  void guardedCommandsDoNothingWithoutADisc() {
    // After the eject the list holds only a placeholder row whose title is kept to check the swap
    // later.
    window_->RunCommand(kCmdEject);
    QVERIFY(IsNoDisc());
    const std::string placeholder = gTrackList.GetCell(0, kColTitle);
    QApplication::clipboard()->setText("kept");
    for (int id : {kCmdSelectAll, kCmdInvert, kCmdCopy, kCmdRip, kCmdTagEditor, kCmdPlay, kCmdFreedb, kCmdCdText})
      window_->RunCommand(id);
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(gTrackList.SelectedCount(), 0);
    QVERIFY(!window_->Player().Running());
    // Swap is not guarded: it swaps the placeholder's texts.
    window_->RunCommand(kCmdSwap);
    gTrackList.SetSelected(0, true);
    window_->RunCommand(kCmdSwap);
    QCOMPARE(gTrackList.GetCell(0, kColArtist), placeholder);
    // Loading and refreshing brings the demo disc back with its 4 rows for the tests that follow.
    window_->RunCommand(kCmdLoad);
    Refresh();
    QCOMPARE(gTrackList.RowCount(), 4);
  }

  void playerShowsThePositionWhilePlaying() {
    Refresh();
    Select({2});
    window_->RunCommand(kCmdPlay);
    QVERIFY(window_->Player().Running());
    // Row 2 is the third track, so the position text starts with "03 - " once playback has begun;
    // 3 seconds allows for playback to start.
    QTRY_VERIFY_WITH_TIMEOUT(window_->PlayerText().startsWith("03 - "), 3000);
    window_->RunCommand(kCmdStop);
    // Stop resets the position text at once, with no waiting.
    QCOMPARE(window_->PlayerText(), QString("00 - 00:00"));
  }

  void progressDialogRipsCancelsAndCloses() {
    Refresh();
    Select({0, 2});
    // The job's folder, as the rip will compose it; the program's record keeps its own.
    Settings job = gSettings;
    // An empty third argument lets the folder be composed from the settings alone; it must lie
    // below the test's out folder.
    QVERIFY(PrepareJobFolder(job, gTrackList, ""));
    QVERIFY(Q(job.OutputDir).startsWith(dir_.path() + "/out/"));
    // A second Cancel while the job winds up does not close the dialog; Close does, once ended.
    bool sawCancelKeepOpen = false;
    WhenOpen<ProgressDialog>([&](ProgressDialog* dialog) {
      dialog->CancelButton()->click();
      // The second Cancel arrives while the first is still winding the job up; the dialog must
      // stay visible.
      dialog->CancelButton()->click();
      sawCancelKeepOpen = dialog->isVisible();
      QTRY_VERIFY_WITH_TIMEOUT(dialog->JobEnded(), 20000);
      // Once the job ends, the Cancel button turns into Close, and only that click closes the
      // dialog.
      QCOMPARE(dialog->CancelButton()->text(), QString("Close"));
      // Painting the log runs its line drawing on the lines the cancelled job wrote.
      dialog->LogView()->repaint();
      dialog->CancelButton()->click();
    });
    ProgressDialog cancelled(window_);
    QCOMPARE(cancelled.RunJob(), 1);
    QVERIFY(sawCancelKeepOpen);

    // A job that runs to its end: the files hold the image's sectors.
    WhenOpen<ProgressDialog>([](ProgressDialog* dialog) {
      QTRY_VERIFY_WITH_TIMEOUT(dialog->JobEnded(), 60000);
      // reject closes the dialog as soon as the job has ended; RunJob's result is not checked for
      // this job.
      dialog->reject();
    });
    ProgressDialog full(window_);
    full.RunJob();
    std::string bin = BW_DEMO_CUE;
    const std::string image = ReadFile(bin.replace(bin.size() - 3, 3, "bin"));
    const std::string wav = ReadFile(std::string(job.OutputDir) + "/03 Quiet Hours.wav");
    QVERIFY(wav.size() > 44);
    // The 8 bytes skipped are the "data" tag and its 4-byte length, so the audio starts at that
    // offset.
    const size_t data = wav.find("data") + 8;
    // At 75 sectors per second and 2352 bytes per sector, track 3 runs from 30 s (sector 2250) to
    // 45 s (sector 3375): the 2,646,000 bytes from image offset 5,292,000 must match the WAV's
    // audio byte for byte.
    QCOMPARE(wav.substr(data, (45 - 30) * 75 * 2352), image.substr(30 * 75 * 2352, 15 * 75 * 2352));
  }

  void progressDialogClosesAfterAnErrorOfTheJob() {
    Refresh();
    Select({0});
    const Settings before = gSettings;
    // The output folder lies below a plain file, so no output file can be made.
    std::ofstream(S(dir_.path()) + "/plain-file") << "x";
    // A folder cannot be created below a plain file, so the job fails when it makes its first
    // output file.
    SetTextField(gSettings.BaseOutDir, (S(dir_.path()) + "/plain-file/out").c_str());
    bool errorShown = false;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
      // Only a critical box titled "Error" counts as the job's error being shown.
      errorShown = box->icon() == QMessageBox::Critical && box->windowTitle() == "Error";
      box->accept();
    });
    // The error box runs its own loop inside the dialog's: poll, never wait, until the job ended.
    QString button;
    std::function<void(ProgressDialog*)> closeWhenEnded = [&](ProgressDialog* dialog) {
      // Returns at once and checks again in 50 ms; closeWhenEnded captures itself by reference and
      // must outlive RunJob, which it does as a local of this test.
      if (!dialog->JobEnded()) return void(QTimer::singleShot(50, [&, dialog] { closeWhenEnded(dialog); }));
      button = dialog->CancelButton()->text();
      dialog->CancelButton()->click();
    };
    WhenOpen<ProgressDialog>(closeWhenEnded);
    ProgressDialog dialog(window_);
    QCOMPARE(dialog.RunJob(), 1);
    // Settings are restored before the checks so that a failing check cannot leave the unusable
    // base folder to later tests.
    gSettings = before;
    QVERIFY(errorShown);
    QCOMPARE(button, QString("Close"));
    QVERIFY(!dialog.isVisible());
  }

  void languageSwitchKeepsCaptionsTheNewFileLacks() {
    const std::string folder = ProgramFolder();
    // a-test translates the Rip and Exit menu entries, one status text and the tag editor title,
    // and names a translator.
    std::ofstream(folder + "/a-test.lng")
        << "[General]\nLanguage=Aaa\nTranslator=Jo\n[3]\n107=&Aaa rip\n101=&Aaa exit\n"
           "[1]\n70=%d ausgew\xc3\xa4hlt\n[1100]\n1100=Tag bearbeiten\n";
    // b-test translates only Exit and also carries odd entries, a key with undecoded bytes and a
    // value of a lone backslash, that the switch must get past.
    std::ofstream(folder + "/b-test.lng") << "[General]\nLanguage=Bbb\n[3]\n101=&Bbb exit\n\\x=\xff\xfe\n[1]\n70=\\\n";
    ActivateStoredLanguage();
    FillLanguageMenu(*window_);
    // kCmdEnglish + 1 selects the a-test file and + 2 the b-test file, as the checks on the
    // captions below show.
    window_->RunCommand(kCmdEnglish + 1);
    QCOMPARE(window_->Menu().Action(kCmdRip)->text(), QString("&Aaa rip"));
    QCOMPARE(TagEditor(window_).windowTitle(), QString("Tag bearbeiten"));
    QCOMPARE(AboutBox(window_).Translator()->text(), QString("Jo"));
    window_->RunCommand(kCmdEnglish + 2);
    // b-test lacks the Rip entry, so the menu keeps the caption set by a-test, while Exit takes
    // b-test's text.
    QCOMPARE(window_->Menu().Action(kCmdRip)->text(), QString("&Aaa rip"));
    QCOMPARE(window_->Menu().Action(kCmdExit)->text(), QString("&Bbb exit"));
    QVERIFY(window_->Menu().Action(kCmdEnglish + 2)->isChecked());
    // The tag editor is built anew and b-test has no title for it, so it shows the English one.
    QCOMPARE(TagEditor(window_).windowTitle(), QString("Edit ID3 Tag..."));
    window_->RunCommand(kCmdEnglish);
    QCOMPARE(window_->Menu().Action(kCmdRip)->text(), QString("&Rip..."));
    window_->RunCommand(kCmdEnglish + 2);
    // Back to English first, then b-test again: with no Rip entry of its own, the English caption
    // now stays.
    QCOMPARE(window_->Menu().Action(kCmdRip)->text(), QString("&Rip..."));
    std::remove((folder + "/a-test.lng").c_str());
    std::remove((folder + "/b-test.lng").c_str());
    // English is restored so that later tests find the English texts they compare, such as "Close"
    // and "Error".
    window_->RunCommand(kCmdEnglish);
  }

  void f1TopicsFollowTheFocusedWindow() {
    // HelpTopicFor returns a value that is dereferenced here, so each of these widgets must have a
    // topic.
    QCOMPARE(*HelpTopicFor(window_->TrackView()), QString("mainwnd.htm"));
    QCOMPARE(*HelpTopicFor(window_->Album()->Field(kColYear)), QString("id3.htm"));
    TagEditor editor(window_);
    QCOMPARE(*HelpTopicFor(editor.Field(kColTitle)), QString("id3.htm"));
    ProgressDialog progress(window_);
    QCOMPARE(*HelpTopicFor(progress.LogView()), QString("ripping.htm"));
  }

  void sfvVerificationLogsEveryListedFile() {
    const QString folder = dir_.path() + "/sfv";
    QVERIFY(QDir().mkpath(folder));
    for (const char* name : {"a.txt", "two words.txt", "changed.txt"})
      std::ofstream(S(folder) + "/" + name) << "hello";  // CRC-32 3610A686
    // The comment line is skipped; of the four listed files, missing.txt does not exist and
    // changed.txt has a different checksum.
    std::ofstream(S(folder) + "/check.sfv") << "; made by hand\na.txt 3610a686\ntwo words.txt 3610A686\n"
                                               "missing.txt 3610A686\nchanged.txt 12345678\n";
    VerifyDialog dialog(window_);
    QVERIFY(dialog.Start(S(folder) + "/check.sfv"));
    QTRY_VERIFY(dialog.Finished());
    // Two log lines per listed file give 8 lines for the 4 files.
    QTRY_COMPARE(dialog.LogView()->model()->rowCount(), 8);
    QStringList lines;
    for (int row = 0; row < 8; ++row) lines << dialog.LogView()->model()->index(row, 0).data().toString();
    QCOMPARE(lines, QStringList({"Verifying a.txt...", "File check Ok!", "Verifying two words.txt...", "File check Ok!",
                                 "Verifying missing.txt...", "Error opening file!", "Verifying changed.txt...",
                                 "File is invalid!"}));
    dialog.LogView()->grab();  // the typed lines paint
  }

  // Pages never shown store nothing, even with controls changed behind the user's back; the
  // Directory page always stores and OK requests the rip.
  void ripSheetOkStoresOnlyThePagesShown() {
    Refresh();
    SetTextField(gSettings.OutModule, kWav);
    gSettings.NormalizePercent = 42;
    gSettings.UseDirTemplate = 0;
    const Settings before = gSettings;
    RipSheet sheet(window_);
    sheet.show();
    // Controls 301 and 1903 sit on the Format and Normalization pages, which are never shown, so
    // their changes must not be stored; only the Directory field 201 is.
    Control<QLineEdit>(&sheet, 201)->setText(dir_.path() + "/chosen");
    Control<QComboBox>(&sheet, 301)->setCurrentText(kLame);
    Control<QLineEdit>(&sheet, 1903)->setText("7");
    sheet.accept();
    QCOMPARE(Q(gSettings.OutputDir), dir_.path() + "/chosen");
    QCOMPARE(Q(gStoredSettings.BaseOutDir), dir_.path() + "/chosen");
    QCOMPARE(QString(gSettings.OutModule), QString(kWav));
    // The stored normalization stays at the 42 set before the sheet opened, since its page never
    // showed.
    QCOMPARE(gStoredSettings.NormalizePercent, 42u);
    QCOMPARE(gSettings.Bitrate, before.Bitrate);
    // Both the working and the stored settings are restored for the next tests.
    gSettings = gStoredSettings = before;
  }

  // Switching modules cancels the open panel; the panel made again reads the unchanged settings,
  // Cancel stores nothing, and OK stores the panel of the module chosen last.
  void ripSheetCancelAfterSwitchingModulesKeepsEverything() {
    Refresh();
    SetTextField(gSettings.OutModule, kLame);
    gSettings.Bitrate = 128;
    const Settings before = gSettings;
    for (bool ok : {false, true}) {
      RipSheet sheet(window_);
      sheet.show();
      sheet.Tabs()->setCurrentIndex(kPageOptions);
      QVERIFY(sheet.Tabs()->widget(kPageOptions)->findChild<Mp3Panel*>());
      // The 320 typed on the first panel is lost when the module changes, as the check below
      // shows.
      Control<QComboBox>(&sheet, 411)->setCurrentText("320");
      sheet.Tabs()->setCurrentIndex(kPageFormat);
      auto* modules = Control<QComboBox>(&sheet, 301);
      for (const char* name : {kWav, kLame}) {
        modules->setCurrentText(name);
        // setCurrentText does not emit activated, so the emit stands in for the user's choice that
        // rebuilds the Options panel.
        emit modules->activated(modules->currentIndex());
      }
      // The panel built again for LAME shows the bitrate 128 from the settings, not the 320 typed
      // before.
      QCOMPARE(Control<QComboBox>(&sheet, 411)->currentText(), QString("128"));
      Control<QComboBox>(&sheet, 411)->setCurrentText("64");
      modules->setCurrentText(kWav);
      emit modules->activated(modules->currentIndex());
      // Choosing the WAV module removes the Mp3Panel, discarding the 64 just typed.
      QVERIFY(!sheet.findChild<Mp3Panel*>());
      QVERIFY(!Control<QLabel>(&sheet, 1601)->isHidden());
      if (!ok) {
        sheet.reject();
        // Cancel keeps the module and the bitrate of before, even after several module switches.
        QCOMPARE(QString(gSettings.OutModule), QString(kLame));
        QCOMPARE(gSettings.Bitrate, before.Bitrate);
        continue;
      }
      modules->setCurrentText(kLame);
      emit modules->activated(modules->currentIndex());
      Control<QComboBox>(&sheet, 411)->setCurrentText("192");
      sheet.accept();
      // OK stores only what the last LAME panel holds: 192, not the 320 or 64 typed on earlier
      // panels.
      QCOMPARE(gStoredSettings.Bitrate, uint16_t(192));
      QCOMPARE(QString(gStoredSettings.OutModule), QString(kLame));
    }
    gSettings = gStoredSettings = before;
  }

  // The module chosen on the Format page stays on the page: Cancel leaves OutModule as it was and
  // the next sheet's Options page on the stored module; OK stores the choice.
  void ripSheetModuleChoiceIsKeptOnlyByOk() {
    Refresh();
    SetTextField(gSettings.OutModule, kLame);
    gStoredSettings = gSettings;
    const Settings before = gSettings;
    auto nextSheetShowsMp3Options = [this] {
      RipSheet sheet(window_);
      sheet.show();
      sheet.Tabs()->setCurrentIndex(kPageOptions);
      return sheet.findChild<Mp3Panel*>() != nullptr;
    };
    for (bool ok : {false, true}) {
      RipSheet sheet(window_);
      sheet.show();
      sheet.Tabs()->setCurrentIndex(kPageFormat);
      auto* modules = Control<QComboBox>(&sheet, 301);
      modules->setCurrentText(kWav);
      emit modules->activated(modules->currentIndex());
      // With Cancel both the working and stored OutModule stay on LAME, so the next sheet still
      // shows MP3 options; with OK both take WAV and the MP3 panel is gone.
      ok ? sheet.accept() : sheet.reject();
      const QString kept = ok ? kWav : kLame;
      QCOMPARE(QString(gSettings.OutModule), kept);
      QCOMPARE(QString(gStoredSettings.OutModule), kept);
      QCOMPARE(nextSheetShowsMp3Options(), !ok);
    }
    gSettings = gStoredSettings = before;
  }

  void ripSheetClampsATypedNormalizationOf250() {
    const Settings before = gSettings;
    gSettings.NormalizePercent = 90;
    RipSheet sheet(window_);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(kPageNormalization);
    auto* field = Control<QLineEdit>(&sheet, 1903);
    field->clear();
    // The three keys are typed one by one; the value past 100 is clamped, and the slider and field
    // both show 100.
    QTest::keyClicks(field, "250");
    QCOMPARE(Control<QSlider>(&sheet, 1902)->value(), 100);
    QCOMPARE(field->text(), QString("100"));
    sheet.accept();
    QCOMPARE(gStoredSettings.NormalizePercent, 100u);
    gSettings = gStoredSettings = before;
  }

  void mp3PanelDisablesWhatTheModuleAndModeCannotUse_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("clickedMode");  // 0: none clicked
    QTest::addColumn<QList<int>>("enabled");
    // Controls enabled for every LAME mode; the variable and average modes each add 401 and a
    // control of their own.
    const QList<int> lameAlways = {411, 424, 410, 425, 402, 403, 404, 406, 407, 408, 409};
    QTest::newRow("LAME constant") << kLame << 1 << 0 << lameAlways;
    QTest::newRow("LAME variable") << kLame << 2 << 0 << lameAlways + QList<int>{401, 412};
    QTest::newRow("LAME average") << kLame << 3 << 0 << lameAlways + QList<int>{401, 426};
    // Clicking a mode radio button changes what is enabled just as the stored mode does: Average
    // clicked matches the "LAME average" row.
    QTest::newRow("LAME constant, Average clicked") << kLame << 1 << 425 << lameAlways + QList<int>{401, 426};
    QTest::newRow("LAME average, Constant clicked") << kLame << 3 << 424 << lameAlways;
    QTest::newRow("BladeEnc variable") << kBlade << 2 << 0 << QList<int>{411, 402, 404, 406, 407, 408, 409};
    QTest::newRow("WMA average") << kWma << 3 << 0 << QList<int>{411};
  }

  void mp3PanelDisablesWhatTheModuleAndModeCannotUse() {
    QFETCH(QString, module);
    QFETCH(int, mode);
    QFETCH(int, clickedMode);
    QFETCH(QList<int>, enabled);
    Settings settings = gSettings;
    settings.BitrateMode = static_cast<uint32_t>(mode);
    // Channel mode 2 checks the Joint Stereo radio 403 that the last check expects.
    settings.ChannelMode = 2;
    Mp3Panel panel(module, settings);
    if (clickedMode) Control<QRadioButton>(&panel, clickedMode)->click();
    // Every one of these 15 controls must exist and be enabled exactly when its id is in the row's
    // list.
    for (int id : {411, 401, 424, 410, 425, 426, 412, 402, 403, 404, 405, 406, 407, 408, 409}) {
      QWidget* control = Control<QWidget>(&panel, id);
      QVERIFY2(control, qPrintable(QString::number(id)));
      QVERIFY2(control->isEnabled() == enabled.contains(id), qPrintable(QString::number(id)));
    }
    QVERIFY(Control<QRadioButton>(&panel, 403)->isChecked());  // Joint Stereo, enabled or not
  }

  void cleanupTestCase() {
    // Shutting down writes the settings file below the test folder, which the check then finds.
    ShutDownDesktop(program_);
    QVERIFY(QFile::exists(dir_.path() + "/config/settings.reg"));
  }
};

QTEST_MAIN(UiTest)
#include "ui_test.moc"
