// SPDX-License-Identifier: BSD-3-Clause
// The two options that both programs answer themselves, and every other argument left alone.
#include "app/CommandLine.h"
#include "support/Rows.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

namespace testing {

// Checks the option handling at two levels: by calling app::informationRequested in this process,
// then by running the built programs as children. Qt Test fills each test's rows from the function
// of the same name ending in _data. An option is answered only when it is the sole argument.
class tst_CommandLine : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheOneOptionIsAnswered_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");  // empty: the arguments go to the viewer
    row("help", QStringList{"--help"}, "Usage: vorlix-gui [ARGUMENT]...");
    row("version", QStringList{"--version"}, "vorlix-gui " VORLIX_VERSION);
    row("none", QStringList{}, QString());
    row("a file", QStringList{"1abc.pdb"}, QString());
    // Beside another argument, in either order, an option is left for the viewer like the rest.
    row("help and a file", QStringList{"--help", "1abc.pdb"}, QString());
    row("a file and version", QStringList{"1abc.pdb", "--version"}, QString());
    row("short help", QStringList{"-h"}, QString());
    row("help with a value", QStringList{"--help=all"}, QString());
  }
  void onlyTheOneOptionIsAnswered() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    const std::optional<QString> text = app::informationRequested(arguments);
    // An empty firstLine stands for no answer: {"--help", "1abc.pdb"} must give nullopt, not an
    // empty text.
    QCOMPARE(text.has_value(), !firstLine.isEmpty());
    if (text) QCOMPARE(text->section(QLatin1Char('\n'), 0, 0), firstLine);
  }

  // Run as a user would; the front end must print and end without starting the viewer.
  void bothProgramsAnswerAndExit_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    row("vorlix-gui --help", "vorlix-gui", "--help", "Usage: vorlix-gui [ARGUMENT]...");
    row("vorlix-gui --version", "vorlix-gui", "--version", "vorlix-gui " VORLIX_VERSION);
    row("vorlix --help", "vorlix", "--help", "Usage: vorlix [FILE]");
    row("vorlix --version", "vorlix", "--version", "vorlix " VORLIX_VERSION);
  }
  void bothProgramsAnswerAndExit() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, firstLine);
    QProcess process;
    // Without a display a program that went on to open a window would fail.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORLIX_BIN_DIR "/") + program, {option});
    // Also false when the program cannot be started, or still runs after 10 seconds.
    QVERIFY(process.waitForFinished(10000));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()).section('\n', 0, 0),
             firstLine);
    QCOMPARE(process.readAllStandardError(), QByteArray());
    // A running viewer holds this name, so one already on the session bus from elsewhere fails the
    // test too.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("Vorlix.RemoteControl")));
  }
};

}  // namespace testing

// A QCoreApplication is enough here, since the programs under test run in processes of their own.
QTEST_GUILESS_MAIN(testing::tst_CommandLine)
#include "tst_commandline.moc"
