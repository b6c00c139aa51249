// brindleworth-screenshots: renders the desktop program's windows to PNG files, on the demo disc in
// a virtual drive limited to 24x (so that a rip is still running when it is taken).
//   brindleworth-screenshots OUTPUT_FOLDER CUE [LANGUAGE_FILE]
// With a language file (a file name in the program folder) the program starts in that language.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "config/settings.h"
#include "disc/track_list.h"
#include "tools/screenshots/acm_shots.h"
#include "tools/screenshots/config_shots.h"
#include "tools/screenshots/demo_run.h"
#include "tools/screenshots/freedb_shots.h"
#include "tools/screenshots/panels_shots.h"
#include "tools/screenshots/progress_shots.h"
#include "ui/about_box.h"
#include "ui/commands.h"
#include "ui/encoder_reminder.h"
#include "ui/help.h"
#include "ui/help_window.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/progress_dialog.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/settings/rip_sheet.h"
#include "ui/startup.h"
#include "ui/tag_editor.h"

namespace {

QString gFolder, gSuffix;

void Save(QWidget* window, const char* name) {
  // The size the dialog asks for, even where the offscreen screen is smaller (adjustSize would cut).
  if (qobject_cast<QDialog*>(window)) window->resize(window->sizeHint().expandedTo(window->minimumSize()));
  window->show();
  QApplication::processEvents();
  window->grab().save(QStringLiteral("%1/%2%3.png").arg(gFolder, QLatin1String(name), gSuffix));
}

template <typename D>
void Shoot(MainWindow& main, const char* name) {
  D dialog(&main);
  Save(&dialog, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  gFolder = QString::fromLocal8Bit(argv[1]);
  const std::string language = argc > 3 ? argv[3] : "";
  gSuffix = language.empty() ? QStringLiteral("-en") : QStringLiteral("-") + Q(language.substr(0, 2));
  QDir().mkpath(gFolder);

  QTemporaryDir dir;
  if (!PrepareDemoRun(
          S(dir.path()), argv[2], 24,
          [&language](Settings& settings) {
            settings.RipMode = 2;  // Paranoia, so that the log shows its graphs
            SetTextField(settings.Language, language.c_str());
          },
          kVerdictShotFaults))
    return 1;

  Program program;
  if (!StartDesktop(program)) return 1;
  MainWindow& main = *program.Window;
  main.resize(820, 420);
  gTrackList.SetSelected(1, true);
  main.Model()->Sync();
  Save(&main, "main-window");
  Shoot<TagEditor>(main, "tag-editor");
  Shoot<AboutBox>(main, "about-box");
  Shoot<EncoderReminder>(main, "encoder-reminder");
  {
    // The Options page with the MP3 panel, in variable bitrate mode.
    const Settings kept = gSettings;
    SetTextField(gSettings.OutModule, "LameEnc MPEG Layer 3 (*.mp3)");
    gSettings.BitrateMode = 2;
    RipSheet sheet(&main);
    const char* pages[] = {"rip-sheet-directory", "rip-sheet-rip-mode",      "rip-sheet-format",
                           "rip-sheet-options",   "rip-sheet-normalization", "rip-sheet-post-process"};
    for (int page = 0; page < sheet.Tabs()->count(); ++page) {
      sheet.Tabs()->setCurrentIndex(page);
      Save(&sheet, pages[page]);
    }
    sheet.reject();
    gSettings = kept;
  }
  ShootConfiguration(main, Save);
  ShootFreedbDialogs(main, Save);
  ShootAcmPanel(main, Save);
  ShootModulePanels(&main, gFolder, gSuffix);
  ShowHelp(QStringLiteral("mainwnd.htm"));
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<HelpWindow*>(window)) Save(window, "help-window");

  gTrackList.SelectAll(true);
  main.Model()->Sync();
  QTimer::singleShot(4000, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<ProgressDialog*>(window)) {
        dialog->resize(dialog->sizeHint());
        Save(dialog, "progress-dialog");
        dialog->reject();
        QTimer* close = new QTimer(dialog);
        QObject::connect(close, &QTimer::timeout, dialog, [dialog, close] {
          if (!dialog->JobEnded()) return;
          close->stop();
          Save(dialog, "progress-cancelled");
          dialog->reject();
        });
        close->start(50);
      }
  });
  {
    ProgressDialog progress(&main);
    progress.RunJob();
  }

  ShootVerdicts(main, Save, argv[2], dir.path() + QStringLiteral("/verdicts"));

  RunCommand(main, kCmdEject);
  Save(&main, "main-window-no-disc");
  ShutDownDesktop(program);
  return 0;
}
