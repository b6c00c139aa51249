// A test server of the project's tools/ on loopback for the screenshots: started with its script
// and switches, its port read from its first line ("PORT n ...").
#pragma once
#include <QProcess>
#include <QStringList>

// The server's port; 0 when it did not start. The caller kills the process when done.
int StartLoopbackServer(QProcess& server, const QString& script, const QStringList& switches);
