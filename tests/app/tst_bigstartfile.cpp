// A molecule file given at start that takes the real viewer longer to read than the front end
// waits for the viewer to appear: the viewer owns its bus name first, so the start succeeds,
// and the panel shows the molecule once it is read.
#include "app/CreateMainWindow.h"
#include "io/readers.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusTransport.h"
#include "platform/ProgramStarter.h"
#include "support/BusMonitor.h"
#include "support/ModalHelper.h"
#include "support/PlatformDoubles.h"
#include "support/ViewerBus.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

const QString kMoleculeName = QStringLiteral("SLOW START");

// An xyz file of `atoms` carbon atoms on a grid too wide for bonds.
bool writeGrid(const QString& path, int atoms) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray text = QByteArray::number(atoms) + '\n' + kMoleculeName.toLatin1() + '\n';
  for (int i = 0; i < atoms; ++i)
    text += "C " + QByteArray::number(3 * (i % 100)) + ' ' +
            QByteArray::number(3 * (i / 100 % 100)) + ' ' + QByteArray::number(3 * (i / 10000)) +
            '\n';
  return file.write(text) == text.size();
}

std::chrono::milliseconds since(const QElapsedTimer& clock) {
  return std::chrono::milliseconds(clock.elapsed());
}

}  // namespace

namespace testing {

class tst_BigStartFile : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  BusMonitor monitor;

  // How long the viewer takes, started without a file, to own its bus name.
  static std::optional<std::chrono::milliseconds> viewerStartTime() {
    QProcess viewer;
    QElapsedTimer clock;
    clock.start();
    viewer.start(QStringLiteral(VORLIX_BIN_DIR "/vorlix"), QStringList{});
    const bool owned = QTest::qWaitFor(viewerOnBus, 20000);
    const auto taken = since(clock);
    viewer.kill();
    viewer.waitForFinished();
    if (!owned || !QTest::qWaitFor([] { return !viewerOnBus(); }, 5000)) return std::nullopt;
    return taken;
  }

 private slots:
  void initTestCase() {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the viewer's window, too, stays off screen
    QVERIFY(dir.isValid());
    QVERIFY(monitor.start());
  }

  void init() { QTRY_VERIFY(!viewerOnBus()); }

  // The file's reading outlasts the bound by far, whatever the speed of the machine: the bound
  // is a few times the viewer's own start, and the file grows until reading it in this process
  // takes twice the bound.
  void startOutlastingTheBoundSucceeds() {
    const auto start = viewerStartTime();
    QVERIFY(start);
    const std::chrono::milliseconds bound = std::max(3 * *start, std::chrono::milliseconds(300));
    const QString file = dir.filePath(QStringLiteral("slow.xyz"));
    std::chrono::milliseconds reading{0};
    for (int atoms = 50000; reading < 2 * bound; atoms *= 2) {
      QVERIFY2(atoms <= 8000000, "no file of a size to test reads slowly enough");
      QVERIFY(writeGrid(file, atoms));
      QElapsedTimer clock;
      clock.start();
      QVERIFY(vorlix::readMolecule(QStringLiteral("xyz"), file).molecule);
      reading = since(clock);
    }

    platform::QtProgramStarter starter;
    platform::DBusTransport transport(QDBusConnection::sessionBus(),
                                      [&starter] { return starter.processId(); });
    FakeHelp help;
    FakeFileDialog files;
    platform::Platform platform{transport, starter, help, files, QStringLiteral(VORLIX_BIN_DIR),
                                {file}};
    platform.viewerStartBound = bound;
    bool errorShown = false;
    const auto watch = whenModalShown([](QWidget* modal) { modal->close(); }, &errorShown, 60000);
    QVERIFY(monitor.sync());
    const qsizetype sent = monitor.executes().size();
    QElapsedTimer clock;
    clock.start();
    const auto window = app::createMainWindow(platform);
    const auto taken = since(clock);
    QVERIFY(!errorShown);
    QVERIFY(window);
    QVERIFY2(taken > bound, "the start did not outlast the bound; the test proves nothing");
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("labMoleculeName"))->text(),
             QStringLiteral("Molecule Name: ") + kMoleculeName);
    QVERIFY(monitor.sync());
    QCOMPARE(monitor.executes().mid(sent).value(0), QStringLiteral("[set menus off]"));
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!viewerOnBus(), 10000);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_BigStartFile)
#include "tst_bigstartfile.moc"
