// SPDX-License-Identifier: BSD-3-Clause
// Both programs on a Wayland desktop, natively: the real vorlix-gui, which starts the viewer,
// on a headless Wayland compositor (weston) of the test's own, both on Qt's wayland platform.
// The compositor has no input seat (Qt's line edits crash without one when they take the
// keyboard focus), so nothing is typed or clicked: the test works the windows as a screen reader
// does, through the accessibility bus, which needs no seat. It reads the status panel, chooses
// File > Clipboard and reads its effect back from the viewer, checks the app id that both
// windows give the compositor against the desktop entry, and ends with File > Exit.
#include "platform/dbus/RemoteControlNames.h"
#include "support/AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>

#include <csignal>
#include <optional>

namespace {

namespace dbus = platform::dbus;
namespace atspi = testing::atspi;

constexpr int kRoleMenuItem = 35;  // ATSPI_ROLE_MENU_ITEM

// One object of a program's accessible tree.
struct Node {
  QString path;
  QString name;
  uint role = 0;
};

}  // namespace

namespace testing {

class tst_Wayland : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void bothProgramsRunNativelyOnWayland();

 private:
  QList<Node> tree(const QString& service);
  void walk(const QString& service, const QString& path, int depth, QList<Node>& nodes);
  std::optional<Node> find(const QString& service, const QString& name, uint role = 0);
  QString viewerItem(const QString& item);

  QTemporaryDir runtime_;
  QProcess compositor_, front_;
  QDBusConnection a11y_{QString()};
};

void tst_Wayland::initTestCase() {
  if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
    QSKIP("weston is not installed: no Wayland compositor to run the programs on");
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                     "/platforms/libqwayland-generic.so"))
    QSKIP("Qt's Wayland platform (qt6-wayland) is not installed");
  if (!QDBusConnection::sessionBus().interface()->activatableServiceNames().value().contains(
          QStringLiteral("org.a11y.Bus")))
    QSKIP("the accessibility bus (at-spi2-core) is not installed");
  QVERIFY(runtime_.isValid());
  QVERIFY(QFile::setPermissions(runtime_.path(),
                                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  compositor_.setProcessEnvironment(env);
  compositor_.setProcessChannelMode(QProcess::MergedChannels);
  // The compositor ends with the test, however the test ends.
  compositor_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  compositor_.start(QStringLiteral("weston"),
                    {"--backend=headless-backend.so", "--no-config", "--socket=wayland-test",
                     "--width=1280", "--height=1024"});
  QVERIFY(compositor_.waitForStarted());
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime_.filePath("wayland-test")) ||
                               compositor_.state() == QProcess::NotRunning,
                           10000);
  QVERIFY2(compositor_.state() == QProcess::Running, compositor_.readAll().constData());
}

void tst_Wayland::cleanupTestCase() {
  for (QProcess* p : {&front_, &compositor_}) {
    if (p->state() == QProcess::NotRunning) continue;
    p->kill();
    p->waitForFinished();
  }
}

void tst_Wayland::walk(const QString& service, const QString& path, int depth, QList<Node>& nodes) {
  if (depth > 30) return;
  const QDBusMessage role =
      atspi::call(a11y_, service, path, atspi::kAccessible, QStringLiteral("GetRole"));
  nodes << Node{path, atspi::property(a11y_, service, path, QStringLiteral("Name")).toString(),
                role.arguments().value(0).toUInt()};
  for (const atspi::Reference& child : atspi::children(a11y_, service, path))
    walk(service, child.path.path(), depth + 1, nodes);
}

QList<Node> tst_Wayland::tree(const QString& service) {
  QList<Node> nodes;
  walk(service, atspi::kRoot, 0, nodes);
  return nodes;
}

std::optional<Node> tst_Wayland::find(const QString& service, const QString& name, uint role) {
  for (const Node& node : tree(service))
    if (node.name == name && (role == 0 || node.role == role)) return node;
  return std::nullopt;
}

QString tst_Wayland::viewerItem(const QString& item) {
  QDBusMessage request = QDBusMessage::createMethodCall(dbus::kBusName, dbus::kObjectPath,
                                                        dbus::kInterface, dbus::kMethodRequest);
  request << item;
  const QDBusReply<QString> value = QDBusConnection::sessionBus().call(request);
  return value.isValid() ? value.value() : QString();
}

void tst_Wayland::bothProgramsRunNativelyOnWayland() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  env.insert("WAYLAND_DISPLAY", "wayland-test");
  env.insert("QT_QPA_PLATFORM", "wayland");
  env.remove("DISPLAY");
  env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  // The requests each program makes of the compositor, its app id among them, on standard
  // error (the viewer's goes to the front end's).
  env.insert("WAYLAND_DEBUG", "client");
  // A sanitizer build reports leaks at the end; those of Qt's Wayland platform are not ours,
  // and are told apart by the whole stack of their allocation (libwayland keeps no frame
  // pointers for the quick unwinder).
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
  env.insert("LSAN_OPTIONS",
             env.value("LSAN_OPTIONS") + QStringLiteral(":suppressions=" VORLIX_SOURCE_DIR
                                                        "/tests/app/wayland-leaks.supp"));
  front_.setProcessEnvironment(env);
  front_.start(QStringLiteral(VORLIX_BIN_DIR "/vorlix-gui"),
               {QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")});
  QVERIFY(front_.waitForStarted());
  QByteArray errors;
  connect(&front_, &QProcess::readyReadStandardError,
          [this, &errors] { errors += front_.readAllStandardError(); });

  QTRY_VERIFY_WITH_TIMEOUT(
      QDBusConnection::sessionBus().interface()->isServiceRegistered(dbus::kBusName), 15000);
  QString error;
  a11y_ = atspi::connectBus(QStringLiteral("a11y"), &error);
  QVERIFY2(a11y_.isConnected(), qPrintable(error));
  QString service;
  QTRY_VERIFY_WITH_TIMEOUT(
      !(service = atspi::serviceOf(a11y_, static_cast<uint>(front_.processId()))).isEmpty(), 15000);

  // The status panel shows the sample as it does on any desktop.
  QTRY_VERIFY_WITH_TIMEOUT(find(service, "Molecule Name: VORLIX SAMPLE PROTEIN").has_value(),
                           15000);
  QVERIFY(find(service, "Atoms Selected: 426/426").has_value());

  // File > Clipboard: the viewer copies its picture. This compositor has no seat and so no
  // clipboard to give, which the viewer's status says.
  const std::optional<Node> clipboard = find(service, "Clipboard", kRoleMenuItem);
  QVERIFY(clipboard.has_value());
  const QDBusMessage pressed =
      atspi::call(a11y_, service, clipboard->path, "org.a11y.atspi.Action", "DoAction", {0});
  QCOMPARE(pressed.type(), QDBusMessage::ReplyMessage);
  QTRY_COMPARE_WITH_TIMEOUT(viewerItem("Status"),
                            QStringLiteral("clipboard: the desktop has no clipboard to take the "
                                           "picture"),
                            10000);

  // Both windows name the desktop entry as their app id.
  errors += front_.readAllStandardError();
  QVERIFY(QFile::exists(QStringLiteral(VORLIX_SOURCE_DIR "/packaging/" VORLIX_APP_ID ".desktop")));
  const QRegularExpression setAppId(
      QStringLiteral(R"re(xdg_toplevel@\d+\.set_app_id\("([^"]*)"\))re"));
  QStringList appIds;
  for (auto m = setAppId.globalMatch(QString::fromUtf8(errors)); m.hasNext();)
    appIds << m.next().captured(1);
  QVERIFY2(appIds.size() >= 2, qPrintable(appIds.join(',')));
  QCOMPARE(appIds.filter(QStringLiteral(VORLIX_APP_ID)).size(), appIds.size());

  // File > Exit ends both programs. The front end may be gone before it answers the call.
  const std::optional<Node> exit = find(service, "Exit", kRoleMenuItem);
  QVERIFY(exit.has_value());
  a11y_.asyncCall(
      QDBusMessage::createMethodCall(service, exit->path, "org.a11y.atspi.Action", "DoAction")
      << 0);
  QVERIFY(front_.waitForFinished(15000));
  QCOMPARE(front_.exitStatus(), QProcess::NormalExit);
  QCOMPARE(front_.exitCode(), 0);
  QTRY_VERIFY_WITH_TIMEOUT(
      !QDBusConnection::sessionBus().interface()->isServiceRegistered(dbus::kBusName), 10000);
}

}  // namespace testing

QTEST_MAIN(testing::tst_Wayland)
#include "tst_wayland.moc"
