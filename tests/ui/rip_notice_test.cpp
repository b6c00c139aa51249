// The notification at a rip's end, received by a stand-in notification service on a private
// session bus (the test runs under dbus-run-session): sent while another program has the focus,
// not sent while one of ours has it.
#include "ui/rip_notice.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMainWindow>
#include <QTest>
#include <QVariantMap>

#include "rip/rip_job.h"

class NotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  QStringList Received;  // "summary|body|icon|desktop-entry"

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap& hints, int timeout) {
    Received << summary + "|" + body + "|" + appName + "|" + icon + "|" + hints.value("desktop-entry").toString();
    return static_cast<uint>(Received.size());
  }
};

class RipNoticeTest : public QObject {
  Q_OBJECT
  NotificationService service_;

 private slots:
  void initTestCase() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), "no session bus: run the test under dbus-run-session");
    QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &service_, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.Notifications"));
  }

  void eachEndIsToldWhileAnotherProgramHasTheFocus() {
    RipOutcome finished;
    finished.Finished = true;
    finished.Files = {"a.wav", "b.wav", "c.wav"};
    RipOutcome cancelled;
    cancelled.Cancelled = true;
    cancelled.Files = {"a.wav"};
    NotifyRipEnded(finished);
    NotifyRipEnded(cancelled);
    NotifyRipEnded(RipOutcome());
    const QString who = "|Brindleworth|org.brindleworth.Brindleworth|org.brindleworth.Brindleworth";
    QTRY_COMPARE(service_.Received,
                 QStringList({"Rip finished|3 files written." + who, "Rip cancelled|1 file written." + who,
                              "Rip failed|0 files written." + who}));
  }

  void nothingIsToldWhileOurWindowHasTheFocus() {
    service_.Received.clear();
    QMainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RipOutcome finished;
    finished.Finished = true;
    NotifyRipEnded(finished);
    // A notice sent after it arrives after it: when that one is in, the first was never sent.
    window.close();
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(!QApplication::activeWindow());
    NotifyRipEnded(RipOutcome());
    QTRY_COMPARE(service_.Received.size(), 1);
    QVERIFY(service_.Received[0].startsWith("Rip failed|"));
  }
};

QTEST_MAIN(RipNoticeTest)
#include "rip_notice_test.moc"
