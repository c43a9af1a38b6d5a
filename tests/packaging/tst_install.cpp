// SPDX-License-Identifier: BSD-3-Clause
// An installed copy, as a package or `cmake --install` lays it out, started from its own bin/.
#include "mainwindow/frmMainMenu.h"
#include "support/Rows.h"
#include "support/ViewerBus.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAppId = QStringLiteral("org.vorlix.VorlixGui");

}  // namespace

namespace testing {

class tst_Install : public QObject {
  Q_OBJECT

  QTemporaryDir prefix_;

  QString installed(const QString& path) const { return prefix_.filePath(path); }

 private slots:
  void initTestCase() {
    QVERIFY(prefix_.isValid());
    QProcess install;
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {"--install", VORLIX_BUILD_DIR, "--prefix", prefix_.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
  }

  void layout_data() {
    QTest::addColumn<QString>("path");
    for (const QString& path :
         {QStringLiteral("bin/vorlix-gui"), QStringLiteral("bin/vorlix"),
          QStringLiteral("share/doc/vorlix-gui/vorlix.html"),
          QStringLiteral("share/doc/vorlix-gui/copyright"),
          "share/applications/" + kAppId + ".desktop", "share/metainfo/" + kAppId + ".metainfo.xml",
          "share/icons/hicolor/32x32/apps/" + kAppId + ".png",
          "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
          "share/mime/packages/" + kAppId + ".xml"})
      row(qPrintable(path), path);
  }
  void layout() {
    QFETCH(QString, path);
    QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(installed(path)));
  }

  // Beside the programs in a build, under share/doc/ when installed.
  void manualIsFound() {
    QCOMPARE(mainwindow::helpFileFor(QStringLiteral(VORLIX_BIN_DIR)),
             QStringLiteral(VORLIX_BIN_DIR "/vorlix.html"));
    QCOMPARE(mainwindow::helpFileFor(installed(QStringLiteral("bin"))),
             installed(QStringLiteral("share/doc/vorlix-gui/vorlix.html")));
  }

  // What the file manager asks: which program opens this file, and by what command.
  void desktopEntryOpensMoleculeFiles() {
    QFile file(installed("share/applications/" + kAppId + ".desktop"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QString> entry;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
      entry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("vorlix-gui %f"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);

    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {installed(QStringLiteral("share/mime"))});
    QVERIFY(update.waitForFinished(30000));
    QCOMPARE(update.exitCode(), 0);
    // Read before the type database is first used, which is below.
    qputenv("XDG_DATA_DIRS", (installed(QStringLiteral("share")) + ":/usr/share").toLocal8Bit());
    const QStringList handled =
        entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QMimeDatabase types;
    const struct {
      const char* file;
      const char* type;
    } cases[] = {{"1abc.pdb", "chemical/x-pdb"},        {"1abc.ent", "chemical/x-pdb"},
                 {"1abc.cif", "chemical/x-mmcif"},      {"1abc.cif.gz", "chemical/x-mmcif"},
                 {"phe.mol2", "chemical/x-mol2"},       {"phe.sdf", "chemical/x-mdl-sdfile"},
                 {"phe.mol", "chemical/x-mdl-molfile"}, {"water.xyz", "chemical/x-xyz"}};
    for (const auto& c : cases) {
      QCOMPARE(
          types.mimeTypeForFile(QString::fromLatin1(c.file), QMimeDatabase::MatchExtension).name(),
          QString::fromLatin1(c.type));
      QVERIFY2(handled.contains(QString::fromLatin1(c.type)), c.type);
    }
    // Other types claim *.pdb as well; the content settles it for a real structure.
    QCOMPARE(types.mimeTypeForFile(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")).name(),
             QStringLiteral("chemical/x-pdb"));
  }

  // The package brings what the programs link and run; its files are the installed layout.
  void debianPackageDeclaresItsDependencies() {
    QTemporaryDir out;
    QProcess cpack;
    cpack.start(QStringLiteral(CPACK_COMMAND),
                {"-G", "DEB", "-B", out.path(), "--config", VORLIX_BUILD_DIR "/CPackConfig.cmake"});
    QVERIFY(cpack.waitForFinished(120000));
    QVERIFY2(cpack.exitCode() == 0, cpack.readAll().constData());
    const QStringList packages = QDir(out.path()).entryList({QStringLiteral("*.deb")});
    QCOMPARE(packages.size(), 1);
    const QString package = QDir(out.path()).filePath(packages.constFirst());

    QProcess fields;
    fields.start(QStringLiteral("dpkg-deb"), {"--field", package, "Package", "Depends"});
    QVERIFY(fields.waitForFinished(30000));
    const QString control = QString::fromUtf8(fields.readAllStandardOutput());
    for (const char* wanted : {"Package: vorlix-gui", "libqt6widgets6", "libqt6dbus6",
                               "libqt6network6", "dbus-session-bus", "ca-certificates"})
      QVERIFY2(control.contains(QLatin1String(wanted)), qPrintable(control));

    QProcess contents;
    contents.start(QStringLiteral("dpkg-deb"), {"--contents", package});
    QVERIFY(contents.waitForFinished(30000));
    const QString listing = QString::fromUtf8(contents.readAllStandardOutput());
    for (const char* path :
         {"./usr/bin/vorlix-gui", "./usr/bin/vorlix", "./usr/share/doc/vorlix-gui/vorlix.html",
          "./usr/share/doc/vorlix-gui/copyright",
          "./usr/share/applications/org.vorlix.VorlixGui.desktop"})
      QVERIFY2(listing.contains(QLatin1String(path)), path);
  }

  // Started as the desktop starts it: the front end finds the viewer beside itself.
  void installedFrontEndStartsTheViewerBesideIt() {
    QProcess frontEnd;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    frontEnd.setProcessEnvironment(environment);
    frontEnd.start(installed(QStringLiteral("bin/vorlix-gui")),
                   {QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")});
    QVERIFY(frontEnd.waitForStarted());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(kViewerBusName), 15000);

    const uint viewerPid = bus->servicePid(kViewerBusName);
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(viewerPid)).canonicalFilePath(),
             QFileInfo(installed(QStringLiteral("bin/vorlix"))).canonicalFilePath());
    QCOMPARE(callViewer(QStringLiteral("Request"), QStringLiteral("Name")).arguments().value(0),
             QVariant(QStringLiteral("VORLIX SAMPLE PROTEIN")));

    // A viewer that ends while the front end is still starting is a start failure; the end
    // is seen as the viewer's own only once the start-up has sent its first command and opened
    // the name link right after it.
    QTRY_COMPARE_WITH_TIMEOUT(
        callViewer(QStringLiteral("Request"), QStringLiteral("Status")).arguments().value(0),
        QVariant(QStringLiteral("Menus off")), 15000);
    QTest::qWait(500);
    callViewer(QStringLiteral("Execute"), QStringLiteral("[quit]"));
    // The viewer's end ends the front end.
    QTRY_COMPARE_WITH_TIMEOUT(frontEnd.state(), QProcess::NotRunning, 15000);
    QCOMPARE(frontEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(frontEnd.exitCode(), 0);
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_Install)
#include "tst_install.moc"
