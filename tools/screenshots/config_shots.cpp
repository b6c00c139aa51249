/*
 * Saves each tab of the Configuration sheet under a name taken by tab index, then starts the
 * project's CDDB test server on loopback and pictures the Sites dialog once its fetch from that
 * server is over. The server process is killed after the picture.
 */
#include "tools/screenshots/config_shots.h"

#include <QApplication>
#include <QProcess>
#include <QTabWidget>
#include <QTreeWidget>

#include "config/settings.h"
#include "tools/screenshots/loopback_server.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/settings/config_sheet.h"
#include "ui/settings/sites_dialog.h"

void ShootConfiguration(MainWindow& main, const std::function<void(QWidget*, const char*)>& save) {
  {
    ConfigSheet sheet(&main);
    const char* pages[] = {"config-naming", "config-freedb", "config-cd-drives", "config-paranoia", "config-misc"};
    for (int page = 0; page < sheet.Tabs()->count(); ++page) {
      sheet.Tabs()->setCurrentIndex(page);
      save(&sheet, pages[page]);
    }
    sheet.reject();
  }
  QProcess server;
  const int port = StartLoopbackServer(server, QStringLiteral("cddb_server/cddb_server.py"),
                                       {QStringLiteral("--lifetime"), QStringLiteral("60")});
  // Port 0 means the server did not start, so the Sites picture is skipped quietly.
  if (!port) return;
  // A copy, so the loopback address and the proxy switch reach only the dialog, never the global
  // settings.
  Settings settings = gSettings;
  SetTextField(settings.CDDBServer, S(QStringLiteral("127.0.0.1:%1").arg(port)).c_str());
  settings.UseProxy = 0;
  SitesDialog dialog(&main, settings, "127.0.0.1:1");
  dialog.show();
  while (dialog.Fetching()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  save(&dialog, "freedb-sites");
  dialog.reject();
  server.kill();
  server.waitForFinished();
}
