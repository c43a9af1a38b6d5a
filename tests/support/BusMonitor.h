#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace testing {

// Watches the test's private bus with dbus-monitor and tells which commands were sent to the
// viewer's interface, in order, whoever sent them.
class BusMonitor {
 public:
  // True once the monitor is seen to hear the bus.
  bool start() {
    monitor_.setProcessChannelMode(QProcess::MergedChannels);
    monitor_.start(QStringLiteral("dbus-monitor"),
                   {QStringLiteral("--session"),
                    QStringLiteral("type='method_call',interface='Vorlix.RemoteControl'"),
                    QStringLiteral("type='signal',interface='test.BusMonitor'")});
    if (!monitor_.waitForStarted()) return false;
    // A probe signal that comes back through the monitor proves it is listening.
    for (int i = 0; i < 100; ++i) {
      QDBusConnection::sessionBus().send(QDBusMessage::createSignal(
          QStringLiteral("/probe"), QStringLiteral("test.BusMonitor"), QStringLiteral("Probe")));
      if (QTest::qWaitFor([this] { return read().contains(QLatin1String("test.BusMonitor")); }, 50))
        return true;
    }
    return false;
  }

  ~BusMonitor() {
    monitor_.kill();
    monitor_.waitForFinished();
  }

  // The arguments of every method call of that name, in order.
  QStringList calls(const QString& member) {
    const QString text = read();
    static const QRegularExpression call(
        QStringLiteral("member=(\\w+)\\n\\s+string \"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList result;
    for (const QRegularExpressionMatch& m : call.globalMatch(text))
      if (m.captured(1) == member) result << m.captured(2);
    return result;
  }
  QStringList executes() { return calls(QStringLiteral("Execute")); }

 private:
  const QString& read() {
    output_ += QString::fromUtf8(monitor_.readAll());
    return output_;
  }

  QProcess monitor_;
  QString output_;
};

}  // namespace testing
