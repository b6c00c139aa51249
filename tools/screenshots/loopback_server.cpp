/*
 * Starts a tools script with python3 and returns the port from its first output line.
 */
#include "tools/screenshots/loopback_server.h"

int StartLoopbackServer(QProcess& server, const QString& script, const QStringList& switches) {
  server.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(BW_SOURCE_DIR "/tools/") + script} + switches);
  if (!server.waitForStarted() || !server.waitForReadyRead(10000)) return 0;
  const QString line = QString::fromLatin1(server.readLine()).trimmed();
  // A first line "PORT 8123 ready" gives 8123; any other line gives 0.
  return line.startsWith(QLatin1String("PORT ")) ? line.section(QLatin1Char(' '), 1, 1).toInt() : 0;
}
