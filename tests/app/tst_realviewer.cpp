// SPDX-License-Identifier: BSD-3-Clause
// The whole chain once more with the real viewer program on the test's private bus.
#include "app/CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusTransport.h"
#include "platform/ProgramStarter.h"
#include "platform/dbus/RemoteControlNames.h"
#include "support/ModalHelper.h"
#include "support/PlatformDoubles.h"
#include "support/ServiceThread.h"
#include "support/ViewerBus.h"

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

// Everything written to standard error while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    file_.open();
    // The duplicate keeps the old target open while the descriptor points at the file; restore()
    // needs it to go back.
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { restore(); }
  // Puts standard error back before reading, so the first call ends the capture: what is written
  // afterwards goes to the old target and is not returned.
  QByteArray text() {
    restore();
    file_.seek(0);
    return file_.readAll();
  }

 private:
  // Runs from both text() and the destructor. Setting saved_ to -1 makes the second run return at
  // once instead of closing the same descriptor number again.
  void restore() {
    if (saved_ < 0) return;
    // Output still in the stdio buffer has to be written out while the descriptor points at the
    // file, or it would land on the old target.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

}  // namespace

namespace testing {

class tst_RealViewer : public QObject {
  Q_OBJECT

  // One per test, so that a viewer a test leaves behind ends with it.
  std::optional<platform::QtProgramStarter> starter;
  // The process id is looked up when the function is called, not stored, because init() makes a
  // new starter for each test while this transport lives through them all.
  platform::DBusTransport transport{QDBusConnection::sessionBus(),
                                    [this] { return starter->processId(); }};
  testing::FakeHelp help;
  testing::FakeFileDialog files;

  std::unique_ptr<mainwindow::frmMainMenu> start(const QStringList& arguments = {}) {
    platform::Platform platform{transport, *starter, help, files, QStringLiteral(VORLIX_BIN_DIR),
                                arguments};
    auto window = app::createMainWindow(platform);
    return window;
  }

 private slots:
  void init() {
    // This process already has its QApplication by now, so the setting acts on the child
    // processes, which inherit the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the viewer's window, too, stays off screen
    // A viewer left over from the test before would still own the name, and the next start would
    // fail on it.
    QTRY_VERIFY(!viewerOnBus());
    starter.emplace();
  }
  void cleanup() { starter.reset(); }

  // A program already holding the viewer's bus name is not the viewer this front end started:
  // the start fails, the reason goes to standard error, and that program is sent nothing.
  void anotherOwnerOfTheNameIsAStartError() {
    ServiceThread other;
    QVERIFY(other.start());
    QTRY_VERIFY(viewerOnBus());
    bool errorShown = false;
    QString errorText;
    // Set up before start(), since the box comes up and is answered while that call is still
    // running.
    const auto watch = whenModalShown(
        [&](QWidget* modal) {
          if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            errorText = box->text();
            box->button(QMessageBox::Ok)->click();
          }
        },
        &errorShown);
    StandardErrorCapture standardError;
    QVERIFY(!start());
    const QByteArray reason = standardError.text();
    QVERIFY(errorShown);
    QCOMPARE(errorText, QStringLiteral("Unable to Start Vorlix"));
    // ServiceThread holds the name from inside this process, so the process id in the reason must
    // be the test's own.
    QVERIFY2(reason.contains("Vorlix.RemoteControl is served by process " +
                             QByteArray::number(::getpid())),
             reason.constData());
    QCOMPARE(other.executed(), QStringList());
  }

  void commandLineReachesTheViewerAndCloseMakesItQuit() {
    auto window = start();
    QVERIFY(window);
    QVERIFY(viewerOnBus());
    QCOMPARE(window->ddeName().mode(), vlink::LinkMode::Automatic);

    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    QVERIFY(box);
    box->setText(QStringLiteral("[bogus command]"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString());
    // Asks the viewer directly, past the front end: its status can mention the bad command only if
    // the typed text got there.
    const QDBusMessage status =
        callViewer(platform::dbus::kMethodRequest, QStringLiteral("Status"));
    QCOMPARE(status.type(), QDBusMessage::ReplyMessage);
    QVERIFY2(status.arguments().value(0).toString().contains(QLatin1String("bogus")),
             qPrintable(status.arguments().value(0).toString()));

    QSignalSpy ended(window.get(), &mainwindow::frmMainMenu::programEnded);
    window->show();
    window->close();
    // The signal has been emitted by the time close() returns, but the viewer leaves the bus in
    // its own time, hence the wait below.
    QCOMPARE(ended.size(), 1);
    QTRY_VERIFY(!viewerOnBus());
  }

  void viewerQuittingEndsTheFrontEnd() {
    auto window = start();
    QVERIFY(window);
    QSignalSpy ended(window.get(), &mainwindow::frmMainMenu::programEnded);
    // The command bypasses the front end, which has to notice the viewer's end through its event
    // loop; the signal is therefore waited for.
    QCOMPARE(callViewer(platform::dbus::kMethodExecute, QStringLiteral("[quit]")).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE(ended.size(), 1);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_RealViewer)
#include "tst_realviewer.moc"
