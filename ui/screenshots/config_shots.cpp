/*
 * Saves screenshots of each tab of the configuration sheet and then of the sites dialog, which is
 * filled from a CDDB server started on loopback. save is given each widget together with the name
 * for its picture.
 */
#include "ui/screenshots/config_shots.h"

#include <QApplication>
#include <QProcess>
#include <QTabWidget>
#include <QTreeWidget>

#include "config/settings.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/settings/config_sheet.h"
#include "ui/settings/sites_dialog.h"

namespace {

// The loopback CDDB server's port, read from its first line ("PORT n"); 0 when it did not start.
int StartCddbServer(QProcess& server) {
  server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(BW_SOURCE_DIR "/tools/cddb_server/cddb_server.py"),
                                                    QStringLiteral("--lifetime"), QStringLiteral("60")});
  // Waits up to 10 seconds for the server's first output; a failed start or silence gives port 0.
  if (!server.waitForStarted() || !server.waitForReadyRead(10000)) return 0;
  const QString line = QString::fromLatin1(server.readLine()).trimmed();
  return line.startsWith(QLatin1String("PORT ")) ? line.mid(5).toInt() : 0;
}

}  // namespace

void ShootConfiguration(MainWindow& main, const std::function<void(QWidget*, const char*)>& save) {
  {
    // The sheet lives in its own scope, so it is gone before the server starts.
    ConfigSheet sheet(&main);
    // Tab i is saved under pages[i].
    const char* pages[] = {"config-naming", "config-freedb", "config-cd-drives", "config-paranoia", "config-misc"};
    for (int page = 0; page < sheet.Tabs()->count(); ++page) {
      sheet.Tabs()->setCurrentIndex(page);
      save(&sheet, pages[page]);
    }
    sheet.reject();
  }
  QProcess server;
  const int port = StartCddbServer(server);
  // Without a server the sites picture is skipped.
  if (!port) return;
  // A copy, so the global settings keep their own server and proxy.
  Settings settings = gSettings;
  SetTextField(settings.CDDBServer, S(QStringLiteral("127.0.0.1:%1").arg(port)).c_str());
  settings.UseProxy = 0;
  SitesDialog dialog(&main, settings, "127.0.0.1:1");
  dialog.show();
  while (dialog.Fetching()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  save(&dialog, "freedb-sites");
  dialog.reject();
  // The server is stopped and reaped before returning.
  server.kill();
  server.waitForFinished();
}
