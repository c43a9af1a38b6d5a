// SPDX-License-Identifier: BSD-3-Clause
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
    return monitor_.waitForStarted() && sync();
  }

  // True once everything sent on the bus before the call has been read from the monitor: a
  // probe signal sent now comes back through it after all of that.
  bool sync() {
    const QString probe = QStringLiteral("Probe%1").arg(++probes_);
    for (int i = 0; i < 100; ++i) {
      QDBusConnection::sessionBus().send(QDBusMessage::createSignal(
          QStringLiteral("/probe"), QStringLiteral("test.BusMonitor"), probe));
      if (QTest::qWaitFor([&] { return read().contains(QStringLiteral("member=") + probe + '\n'); },
                          50))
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
  int probes_ = 0;
};

}  // namespace testing
