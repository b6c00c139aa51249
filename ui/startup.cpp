#include "ui/startup.h"

#include <QApplication>

#include "config/settings.h"
#include "config/settings_store.h"
#include "disc/refresh.h"
#include "drive/aspi.h"
#include "freedb/query_thread.h"
#include "host/host.h"
#include "output/modules/registry.h"
#include "tags/genre_list.h"
#include "ui/album_bar.h"
#include "ui/cd_player.h"
#include "ui/encoder_reminder.h"
#include "ui/help.h"
#include "ui/languages.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"

bool StartUp(Program& program) {
  program.Host = std::make_unique<QtHost>();
  SetHost(program.Host.get());
  InstallFreedbQuery();
  // Without the ASPI layer the drives are still reached through pass-through and the CD-ROM calls.
  LoadAspiLayer();
  if (!LoadSettings(gSettings)) {
    ShowError(3);
    return false;
  }
  ActivateStoredLanguage();
  program.Window = std::make_unique<MainWindow>();
  MainWindow& window = *program.Window;
  if (program.QuitAfterFirstPaint)
    QObject::connect(&window, &MainWindow::FirstPaint, qApp, &QApplication::quit, Qt::QueuedConnection);
  program.Host->SetOwner(&window);
  program.Host->SetViews(
      {[&window](const QString& text) { window.SetStatusText(text); }, [&window] { window.UpdateSelectionInfo(); }});
  FillLanguageMenu(window);
  window.ShowDriveTitle();
  InstallHelpKey();
  window.show();

  RegisterOutputModules();
  if (!gSettings.NoEncoderRemind && NoMp3EncoderFound()) {
    EncoderReminder reminder(&window);
    reminder.exec();
  }
  if (!LoadGenreList()) {
    ShowError(3);
    return false;
  }
  QStringList genres;
  for (int i = 0; i < GenreCount(); ++i) genres << Q(GenreName(i));
  window.Album()->SetGenres(genres);
  if (!RefreshToc(kRefreshToc)) ShowError(4);
  window.Model()->Sync();
  return true;
}

void ShutDown(Program& program) {
  program.Window->Player().Stop();
  UnloadOutputModules();
  StoreLanguageSetting();
  if (!SaveSettings(gSettings)) ShowError(21);
  program.Window.reset();
  SetHost(nullptr);
}
