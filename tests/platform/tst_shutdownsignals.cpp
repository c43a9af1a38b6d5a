// SPDX-License-Identifier: BSD-3-Clause
// The shut-down signals reach the program through its event loop.
#include "platform/ShutdownSignals.h"
#include "support/Rows.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace testing {

class tst_ShutdownSignals : public QObject {
  Q_OBJECT

 private slots:
  void eachSignalIsOneRequest_data() {
    QTest::addColumn<int>("signal");
    row("SIGTERM", SIGTERM);
    row("SIGINT", SIGINT);
    row("SIGHUP", SIGHUP);
  }
  void eachSignalIsOneRequest() {
    QFETCH(int, signal);
    platform::ShutdownSignals shutdown;
    QSignalSpy requested(&shutdown, &platform::ShutdownSignals::requested);
    shutdown.listen();
    QCOMPARE(std::raise(signal), 0);
    // Nothing happens inside the system handler: the request waits for the event loop.
    QCOMPARE(requested.size(), 0);
    QTRY_COMPARE(requested.size(), 1);
  }

  // Signals that come before anyone listens are held, and several make one request.
  void signalsBeforeListeningAreOneRequest() {
    platform::ShutdownSignals shutdown;
    QSignalSpy requested(&shutdown, &platform::ShutdownSignals::requested);
    for (int i = 0; i < 3; ++i) std::raise(SIGTERM);
    QTest::qWait(50);
    QCOMPARE(requested.size(), 0);
    shutdown.listen();
    QTRY_COMPARE(requested.size(), 1);
    QTest::qWait(50);
    QCOMPARE(requested.size(), 1);
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_ShutdownSignals)
#include "tst_shutdownsignals.moc"
