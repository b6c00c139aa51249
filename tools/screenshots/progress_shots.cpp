#include "tools/screenshots/progress_shots.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "config/settings.h"
#include "disc/track_list.h"
#include "naming/folders.h"
#include "tools/demo_disc/dbar_file.h"
#include "tools/screenshots/loopback_server.h"
#include "ui/main_window.h"
#include "ui/models/track_model.h"
#include "ui/progress_dialog.h"
#include "ui/qt_text.h"

namespace {

// The demo disc's tracks start at these sectors.
const std::vector<int32_t> kStarts = {0, 900, 2250, 3375};

// A database file for the image in which the third track has no value, so that its copy rests on
// one read. False when it cannot be written.
bool WriteDatabase(const std::string& bin, const QString& files) {
  std::string path, error;
  const auto leadOut = static_cast<int32_t>(std::filesystem::file_size(bin) / 2352);
  if (!WriteImageDbar(bin, kStarts, leadOut, S(files), &path, &error)) return false;
  // A chunk: track count and three ids (13 bytes), then 9 bytes a track: confidence, v1, frame 450.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(13 + 9 * 2 + 1);
  file.write("\0\0\0\0", 4);
  return static_cast<bool>(file);
}

}  // namespace

void ShootVerdicts(MainWindow& main, const std::function<void(QWidget*, const char*)>& save, const std::string& cue,
                   const QString& folder) {
  const std::string bin = std::filesystem::path(cue).replace_extension(".bin").string();
  if (!WriteDatabase(bin, folder + QStringLiteral("/files"))) return;
  QProcess server;
  const int port = StartLoopbackServer(server, QStringLiteral("accuraterip_server/accuraterip_server.py"),
                                       {QStringLiteral("--files"), folder + QStringLiteral("/files")});
  if (!port) return;
  const Settings kept = gSettings;
  gSettings.RipMode = 2;
  gSettings.AccurateRip = 1;
  SetTextField(gSettings.AccurateRipServer, S(QStringLiteral("http://127.0.0.1:%1/accuraterip/").arg(port)).c_str());
  SetTextField(gSettings.BaseOutDir, S(folder + QStringLiteral("/out")).c_str());
  gTrackList.SelectAll(true);
  main.Model()->Sync();
  Settings job = gSettings;
  if (PrepareJobFolder(job, gTrackList, "")) QDir().mkpath(Q(job.OutputDir) + QStringLiteral("/04 Closing Dance.wav"));

  // The error box of the fourth track is answered; the dialog is taken once the job has ended.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) box->accept();
      auto* dialog = qobject_cast<ProgressDialog*>(window);
      if (!dialog || !dialog->isVisible() || !dialog->JobEnded()) continue;
      poll.stop();
      // Tall and wide enough for the whole log: every track's lines and its verdict.
      dialog->LogView()->setMinimumSize(620, 520);
      save(dialog, "progress-verdicts");
      dialog->reject();
    }
  });
  poll.start(50);
  {
    ProgressDialog progress(&main);
    progress.RunJob();
  }
  gSettings = kept;
  server.kill();
  server.waitForFinished();
}
