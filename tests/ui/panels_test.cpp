// The output modules' option panels on the Options page of the Rip settings sheet, the command-line
// profiles in cmdline.ini on disk, and the message of a help file that cannot be opened; on the
// offscreen platform, with the modules of the program folder registered.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <functional>

#include "app/settings_session.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "disc/track_list.h"
#include "disc/tracks.h"
#include "i18n/language.h"
#include "output/modules/registry.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "tests/ui/demo_desktop.h"
#include "ui/help.h"
#include "ui/links.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/settings/aac_panel.h"
#include "ui/settings/ape_panel.h"
#include "ui/settings/cmdline_panel.h"
#include "ui/settings/mp3_panel.h"
#include "ui/settings/options_page.h"
#include "ui/settings/post_process_page.h"
#include "ui/settings/rip_mode_page.h"
#include "ui/settings/rip_sheet.h"
#include "ui/startup.h"
#include "ui/track_list_view.h"

namespace {

constexpr int kPageOptions = 3;
constexpr char kCmdLine[] = "Command Line Encoder Interface (*.*)";

template <typename W>
W* Control(const QWidget* root, int id) {
  for (W* w : root->findChildren<W*>())
    if (w->property("controlId").toInt() == id) return w;
  return nullptr;
}

// Answers the next message box with a button, keeping its text.
void AnswerNextMessageBox(QMessageBox::StandardButton answer, QString* text = nullptr) {
  QTimer::singleShot(20, [answer, text] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        if (text) *text = box->text();
        return box->button(answer)->click();
      }
    AnswerNextMessageBox(answer, text);
  });
}

void Pick(QComboBox* box, const QString& text) {
  box->setCurrentIndex(box->findText(text));
  emit box->activated(box->currentIndex());
}

// One module's panel: settings it starts from, what it must show, what the user changes, and what
// OK must store.
struct PanelCase {
  const char* Module;
  std::function<void(Settings&)> Start;
  std::function<void(QWidget*)> Shows;
  std::function<void(QWidget*)> Change;
  std::function<void(const Settings&)> Stored;
};

}  // namespace

class PanelsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  Program program_;

  std::string ProfileFile() const { return S(dir_.path()) + "/config/cmdline.ini"; }
  void WriteProfiles(const std::string& text) const { std::ofstream(ProfileFile(), std::ios::trunc) << text; }
  IniFile Profiles() const {
    IniFile ini;
    LoadIniFile(ProfileFile(), &ini);
    return ini;
  }
  std::string Key(const std::string& section, const std::string& key) const {
    return IniString(Profiles(), section, key, "<none>", 260);
  }

 private slots:
  void initTestCase() {
    QVERIFY(StartDemoDesktop(dir_.path(), program_));
    for (const char* name : {"Windows Media Audio (*.wma)", "Monkey's Audio Lossless Compressor (*.ape)",
                             "MPEG-AAC Advanced Audio Coding (*.aac)", kCmdLine})
      QVERIFY2(FindOutputModule(name) > 0, name);
  }

  void init() {
    WriteProfiles(
        "[encoders]\nnumEncoders=3\nenc1=flac\nenc2=lame\nenc3=oggenc\n"
        "[flac]\nfilePath=/usr/bin/flac\nparams=-5 -o %2 %1\next=flac\n"
        "[lame]\nfilePath=/usr/bin/lame\nparams=-V2 %1 %2\next=mp3\n"
        "[oggenc]\nfilePath=/usr/bin/oggenc\nparams=-q 6 -o %2 %1\next=ogg\n");
  }

  // Each panel shows the settings; Cancel of the sheet stores nothing, OK stores the changed controls.
  void panelsFillFromSettingsOkStoresCancelKeeps() {
    const PanelCase cases[] = {
        {"MPEG-AAC Advanced Audio Coding (*.aac)",
         [](Settings& s) {
           s.AACMpegVersion = 1, s.AACObjectType = 0, s.AACOutputFormat = 0, s.AACUseTNS = 1;
           s.AACAllowMidside = 0, s.AACBitrate = 48000, s.AACBandwidth = 16000;
         },
         [](QWidget* p) {
           QVERIFY(dynamic_cast<AacPanel*>(p));
           for (int id : {3310, 3306, 3313})
             QVERIFY2(Control<QRadioButton>(p, id)->isChecked(), qPrintable(QString::number(id)));
           QVERIFY(Control<QCheckBox>(p, 3314)->isChecked());
           QVERIFY(!Control<QCheckBox>(p, 3315)->isChecked());
           QCOMPARE(Control<QLineEdit>(p, 401)->text(), QString("48000"));
           QCOMPARE(Control<QLineEdit>(p, 3316)->text(), QString("16000"));
         },
         [](QWidget* p) {
           for (int id : {3311, 3308, 3312}) Control<QRadioButton>(p, id)->click();
           Control<QCheckBox>(p, 3314)->click();
           Control<QCheckBox>(p, 3315)->click();
           Control<QLineEdit>(p, 401)->setText("96000");
           Control<QLineEdit>(p, 3316)->setText("20000");
         },
         [](const Settings& s) {
           QCOMPARE(s.AACMpegVersion, 0u);
           QCOMPARE(s.AACObjectType, 3u);
           QCOMPARE(s.AACOutputFormat, 1u);
           QCOMPARE(s.AACUseTNS, 0u);
           QCOMPARE(s.AACAllowMidside, 1u);
           QCOMPARE(s.AACBitrate, 96000u);
           QCOMPARE(s.AACBandwidth, 20000u);
         }},
        {"Monkey's Audio Lossless Compressor (*.ape)", [](Settings& s) { s.MACLevel = 3000; },
         [](QWidget* p) {
           QVERIFY(dynamic_cast<ApePanel*>(p));
           QCOMPARE(Control<QComboBox>(p, 3001)->currentText(), QString("High"));
         },
         [](QWidget* p) { Control<QComboBox>(p, 3001)->setCurrentText("Extra High"); },
         [](const Settings& s) { QCOMPARE(s.MACLevel, 4000u); }},
        {kCmdLine,
         [](Settings& s) {
           SetTextField(s.CmdProfile, "lame");
           s.CmdDelete = 0;
         },
         [](QWidget* p) {
           QVERIFY(dynamic_cast<CmdLinePanel*>(p));
           QCOMPARE(Control<QComboBox>(p, 2001)->currentText(), QString("lame"));
           QCOMPARE(Control<QLineEdit>(p, 2003)->text(), QString("-V2 %1 %2"));
           QVERIFY(!Control<QCheckBox>(p, 2006)->isChecked());
         },
         [](QWidget* p) {
           Pick(Control<QComboBox>(p, 2001), "oggenc");
           QCOMPARE(Control<QLineEdit>(p, 2002)->text(), QString("/usr/bin/oggenc"));
           Control<QCheckBox>(p, 2006)->click();
         },
         [](const Settings& s) {
           QCOMPARE(QString(s.CmdProfile), QString("oggenc"));
           QCOMPARE(s.CmdDelete, uint8_t(1));
         }},
        // WMA shares the MP3 panel and may change only the bitrate.
        {"Windows Media Audio (*.wma)",
         [](Settings& s) { s.Bitrate = 128, s.MaxBitrate = 256, s.BitrateMode = 2, s.ChannelMode = 4, s.Private = 1; },
         [](QWidget* p) {
           QVERIFY(dynamic_cast<Mp3Panel*>(p));
           QCOMPARE(Control<QComboBox>(p, 411)->currentText(), QString("128"));
           for (int id : {401, 424, 410, 425, 426, 412, 402, 403, 404, 405, 406, 407, 408, 409})
             QVERIFY2(!Control<QWidget>(p, id)->isEnabled(), qPrintable(QString::number(id)));
           QVERIFY(Control<QComboBox>(p, 411)->isEnabled());
         },
         [](QWidget* p) { Control<QComboBox>(p, 411)->setCurrentText("64"); },
         [](const Settings& s) {
           QCOMPARE(s.Bitrate, uint16_t(64));
           QCOMPARE(s.MaxBitrate, 256u);
           QCOMPARE(s.BitrateMode, 2u);
           QCOMPARE(s.ChannelMode, 4u);
           QCOMPARE(s.Private, 1u);
         }},
    };
    const Settings kept = gSettings;
    for (const PanelCase& c : cases) {
      for (bool ok : {false, true}) {
        gSettings = gStoredSettings = kept;
        SetTextField(gSettings.OutModule, c.Module);
        c.Start(gSettings);
        const Settings before = gSettings;
        RipSheet sheet(nullptr);
        sheet.show();
        sheet.Tabs()->setCurrentIndex(kPageOptions);
        auto* page = static_cast<OptionsPage*>(sheet.Tabs()->widget(kPageOptions));
        QVERIFY2(page->Panel(), c.Module);
        QVERIFY(Control<QLabel>(page, 1601)->isHidden());
        c.Shows(page->Panel());
        if (QTest::currentTestFailed()) return;
        c.Change(page->Panel());
        if (!ok) {
          sheet.reject();
          QVERIFY2(std::memcmp(&gSettings, &before, sizeof before) == 0, c.Module);
          continue;
        }
        sheet.accept();
        c.Stored(gSettings);
        c.Stored(gStoredSettings);
        if (QTest::currentTestFailed()) return;
      }
    }
    gSettings = gStoredSettings = kept;
  }

  // A level shows as its thousands; one that shows as no entry is kept by OK rather than zeroed.
  void apePanelLevelsAndOnesItCannotShow() {
    const struct {
      uint32_t Level;
      int Entry;
      uint32_t Stored;
    } cases[] = {{1000, 0, 1000}, {2500, 1, 2000}, {4000, 3, 4000}, {0, -1, 0}, {999, -1, 999}, {5000, -1, 5000}};
    for (const auto& c : cases) {
      Settings settings = gSettings;
      settings.MACLevel = c.Level;
      ApePanel panel(settings);
      QCOMPARE(Control<QComboBox>(&panel, 3001)->currentIndex(), c.Entry);
      panel.Ok(settings);
      QCOMPARE(settings.MACLevel, c.Stored);
    }
  }

  // New, Save and Delete write cmdline.ini at once; the list keeps the file's order.
  void cmdlineProfilesRoundTripThroughTheFile() {
    Settings settings = gSettings;
    SetTextField(settings.CmdProfile, "flac");
    CmdLinePanel panel(settings);
    auto* box = Control<QComboBox>(&panel, 2001);
    auto fields = [&] {
      return QStringList{Control<QLineEdit>(&panel, 2002)->text(), Control<QLineEdit>(&panel, 2003)->text(),
                         Control<QLineEdit>(&panel, 2004)->text()};
    };
    auto type = [&](const QString& name, const QStringList& values) {
      box->setEditText(name);
      for (int i = 0; i < 3; ++i) Control<QLineEdit>(&panel, 2002 + i)->setText(values[i]);
    };
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0) + box->itemText(1) + box->itemText(2), QString("flaclameoggenc"));
    QCOMPARE(fields(), QStringList({"/usr/bin/flac", "-5 -o %2 %1", "flac"}));

    // A new profile whose name begins like a listed one is appended and shown as itself.
    panel.NewProfile();
    QCOMPARE(fields(), QStringList({"", "", ""}));
    type("fla", {"/usr/bin/sox", "%1 \"%4 x\" %2", "aiff"});
    panel.SaveProfile();
    QCOMPARE(Key("encoders", "numEncoders"), std::string("4"));
    QCOMPARE(Key("encoders", "enc4"), std::string("fla"));
    QCOMPARE(Key("fla", "params"), std::string("%1 \"%4 x\" %2"));
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->currentText(), QString("fla"));
    QCOMPARE(fields(), QStringList({"/usr/bin/sox", "%1 \"%4 x\" %2", "aiff"}));

    // Saving a listed name rewrites its keys and adds no entry.
    type("lame", {"/usr/bin/lame", "-b 320 %1 %2", "mp3"});
    panel.SaveProfile();
    QCOMPARE(Key("encoders", "numEncoders"), std::string("4"));
    QCOMPARE(Key("lame", "params"), std::string("-b 320 %1 %2"));

    // A name the file cannot hold is refused with the panel's message; the file stays as it was.
    const IniFile before = Profiles();
    type("bad]name", {"/bin/true", "", "x"});
    panel.SaveProfile();
    QVERIFY(!Control<QLabel>(&panel, 2015)->isHidden());
    QCOMPARE(Key("encoders", "numEncoders"), std::string("4"));

    // Delete asks first: No keeps the profile, Yes removes it and renumbers the list.
    Pick(box, "lame");
    AnswerNextMessageBox(QMessageBox::No);
    panel.DeleteProfile();
    QCOMPARE(Key("lame", "filePath"), std::string("/usr/bin/lame"));
    QString question;
    AnswerNextMessageBox(QMessageBox::Yes, &question);
    panel.DeleteProfile();
    QVERIFY2(question.contains("\"lame\""), qPrintable(question));
    QVERIFY(Control<QLabel>(&panel, 2015)->isHidden());
    QCOMPARE(Key("lame", "filePath"), std::string("<none>"));
    QCOMPARE(Key("encoders", "numEncoders"), std::string("3"));
    QCOMPARE(Key("encoders", "enc2"), std::string("oggenc"));
    QCOMPARE(Key("encoders", "enc3"), std::string("fla"));
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentText(), QString("flac"));

    // The profile chosen last is what OK stores.
    Pick(box, "fla");
    panel.Ok(settings);
    QCOMPARE(QString(settings.CmdProfile), QString("fla"));
  }

  // A damaged profile file (a count that is no number, binary bytes, a broken section) lists
  // nothing and leaves the fields empty; the first save makes a good file of it.
  void cmdlinePanelOverADamagedFile() {
    WriteProfiles("[encoders]\nnumEncoders=x9\nenc1=\xff\xfe\n[flac\nfilePath");
    Settings settings = gSettings;
    SetTextField(settings.CmdProfile, "flac");
    CmdLinePanel panel(settings);
    auto* box = Control<QComboBox>(&panel, 2001);
    QCOMPARE(box->count(), 0);
    QCOMPARE(box->currentText(), QString("flac"));
    QCOMPARE(Control<QLineEdit>(&panel, 2002)->text(), QString());
    Control<QLineEdit>(&panel, 2002)->setText("/usr/bin/flac");
    panel.SaveProfile();
    QCOMPARE(box->count(), 1);
    QCOMPARE(Key("encoders", "enc1"), std::string("flac"));
    QCOMPARE(Key("flac", "filePath"), std::string("/usr/bin/flac"));
  }

  // F1 with a help file that is absent or no help file gives a message naming it, and the program
  // goes on.
  void f1WithoutAUsableHelpFileSaysSo() {
    // The language file names the help file in the program folder.
    const std::string broken = ProgramFolder() + "/broken-help-test.chm";
    std::ofstream(broken) << "not a help file";
    const std::string language = S(dir_.path()) + "/help-test.lng";
    for (const char* help : {"absent-help-test.chm", "broken-help-test.chm"}) {
      std::ofstream(language, std::ios::trunc) << "[General]\nLanguage=Help test\nHelpFile=" << help << "\n";
      QVERIFY(SetActiveLanguage(language));
      QString message;
      AnswerNextMessageBox(QMessageBox::Ok, &message);
      QWidget* view = program_.Window->TrackView();
      view->setFocus();
      QTest::keyClick(view, Qt::Key_F1);
      QVERIFY2(message.contains(Q(ProgramFolder() + "/" + help)) && message.contains("cannot be opened"),
               qPrintable(message));
      QVERIFY(program_.Window->isVisible());
    }
    SetActiveLanguage("");
    std::remove(broken.c_str());
  }

  // The music shop's link searches for the selected rows' common artist, blanks as "+"; rows of
  // different artists search for nothing; the download link takes no text.
  void webLinksCarryTheCommonArtist() {
    const struct {
      const char* First;
      const char* Second;
      const char* Shop;
    } cases[] = {{"Two Words", "Two Words", "https://bandcamp.com/search?q=Two+Words"},
                 {"Two Words", "Other", "https://bandcamp.com/search?q="}};
    for (const auto& c : cases) {
      gTrackList.SelectAll(false);
      gTrackList.SetCell(0, kColArtist, c.First);
      gTrackList.SetCell(1, kColArtist, c.Second);
      gTrackList.SetSelected(0, true);
      gTrackList.SetSelected(1, true);
      QCOMPARE(QString::fromStdString(WebLinkAddress(2)), QString(c.Shop));
      QCOMPARE(QString::fromStdString(WebLinkAddress(1)), QString("https://www.jamendo.com/"));
    }
  }

  // The Rip Mode page shows each of the three modes and stores the one chosen; a verified mode
  // survives OK without a change.
  void ripModePageOffersTheVerifiedMode() {
    const struct {
      uint32_t mode;
      int radio;
    } modes[] = {{1, 3101}, {2, 3102}, {3, 3105}};
    for (const auto& shown : modes) {
      for (const auto& chosen : modes) {
        Settings s = gSettings;
        s.RipMode = shown.mode;
        RipModePage page(s);
        for (const auto& each : modes)
          QCOMPARE(Control<QRadioButton>(&page, each.radio)->isChecked(), each.mode == shown.mode);
        if (chosen.mode != shown.mode) Control<QRadioButton>(&page, chosen.radio)->click();
        page.Apply(s);
        QCOMPARE(s.RipMode, chosen.mode);
      }
    }
  }

  // The rip log and the cue sheet are on by default and have their check boxes.
  void postProcessPageStoresTheLogAndTheCueSheet() {
    Settings s{};
    RestoreDefaults(s, DriveAddress{});
    QCOMPARE(s.RipLog, 1u);
    QCOMPARE(s.CueSheet, 1u);
    s.CueSheet = 0;
    PostProcessPage page(s);
    QVERIFY(Control<QCheckBox>(&page, 503)->isChecked());
    QVERIFY(!Control<QCheckBox>(&page, 504)->isChecked());
    Control<QCheckBox>(&page, 503)->click();
    Control<QCheckBox>(&page, 504)->click();
    page.Apply(s);
    QCOMPARE(s.RipLog, 0u);
    QCOMPARE(s.CueSheet, 1u);
  }

  void cleanupTestCase() { ShutDownDesktop(program_); }
};

QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
