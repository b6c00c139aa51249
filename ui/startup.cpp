/*
 * Brings the desktop program up in a fixed order: splash, host, engine start-up, language, main
 * window and its views. Then come the encoder reminder, the genre list, the first TOC refresh and
 * the disc watch. Shutdown reverses this. It stops playback and any pending lookup, saves the
 * language and settings, and destroys the window before the engine shuts down.
 */
#include "ui/startup.h"

#include <QApplication>

#include "app/disc_texts.h"
#include "app/online_lookup.h"
#include "app/settings_session.h"
#include "app/startup.h"
#include "config/settings.h"
#include "host/error_numbers.h"
#include "host/host.h"
#include "tags/genre_list.h"
#include "ui/album_bar.h"
#include "ui/cd_player.h"
#include "ui/disc_watch.h"
#include "ui/encoder_reminder.h"
#include "ui/help.h"
#include "ui/languages.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/splash_window.h"

bool StartDesktop(Program& program) {
  ShowSplashWindow();
  program.Host = std::make_unique<QtHost>();
  std::vector<int> imageDrives;
  std::string error;
  // The disc images come from BRINDLEWORTH_VDRIVES; without a window yet, errors show unowned.
  if (StartUp(*program.Host, StartOptions{}, &imageDrives, &error) != 0) return false;
  ActivateStoredLanguage();
  program.Window = std::make_unique<MainWindow>();
  MainWindow& window = *program.Window;
  // The quit is queued, so the first paint completes before the application leaves its loop.
  if (program.QuitAfterFirstPaint)
    QObject::connect(&window, &MainWindow::FirstPaint, qApp, &QApplication::quit, Qt::QueuedConnection);
  // Only now does a window exist that host dialogs can be owned by. Errors raised before this line
  // show without an owner.
  program.Host->SetOwner(&window);
  program.Host->SetViews(
      {[&window](const QString& text) { window.SetStatusText(text); }, [&window] { window.UpdateSelectionInfo(); }});
  FillLanguageMenu(window);
  window.ShowDriveTitle();
  InstallHelpKey();
  window.show();

  if (!gSettings.NoEncoderRemind && NoMp3EncoderFound()) {
    EncoderReminder reminder(&window);
    // The reminder is modal, so the genres, the TOC refresh and the disc watch wait until it is
    // closed.
    reminder.exec();
  }
  QStringList genres;
  for (int i = 0; i < GenreCount(); ++i) genres << Q(GenreName(i));
  window.Album()->SetGenres(genres);
  // A failed TOC refresh is reported, but start-up still succeeds, leaving the window with
  // whatever the model holds.
  if (!RefreshDisc(kRefreshToc)) ShowError(kErrorToc);
  window.Model()->Sync();
  new DiscWatch(window);  // owned by the window
  return true;
}

void ShutDownDesktop(Program& program) {
  program.Window->Player().Stop();
  CancelOnlineLookup();  // a lookup waiting on the network must not outlive the window it fills
  StoreLanguageSetting();
  // Settings are saved while the window still exists, and the window is destroyed before the
  // engine's ShutDown.
  SaveStoredSettings();
  program.Window.reset();
  ShutDown();
}
