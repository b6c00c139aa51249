/*
 * Sends one Notify call over the session bus when a rip ends, with the heading chosen from the
 * outcome and the body from the number of files written.
 */
#include "ui/rip_notice.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include "rip/rip_job.h"

void NotifyRipEnded(const RipOutcome& outcome) {
  // Any active window of this application means the user is already looking at it.
  if (QApplication::activeWindow()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  const QString summary = outcome.Finished    ? QStringLiteral("Rip finished")
                          : outcome.Cancelled ? QStringLiteral("Rip cancelled")
                                              : QStringLiteral("Rip failed");
  const int files = static_cast<int>(outcome.Files.size());
  const QString body = files == 1 ? QStringLiteral("1 file written.") : QStringLiteral("%1 files written.").arg(files);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.brindleworth.Brindleworth"));
  // Notify's arguments in order: application name, replaces id 0 for a new notification, icon,
  // summary, body, no actions, hints, and -1 for the server's default timeout.
  call << QStringLiteral("Brindleworth") << 0u << QStringLiteral("org.brindleworth.Brindleworth") << summary << body
       << QStringList() << hints << -1;
  // No answer is awaited: a desktop without the service must not hold up the window.
  bus.send(call);
}
