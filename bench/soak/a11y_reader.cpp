// SPDX-License-Identifier: BSD-3-Clause
// Reads a program's whole accessible tree the way a screen reader does, through the
// accessibility bus: for every object its name, description, role, states, interfaces and
// attributes, the text of a text and the value of a value, and then its children. The soak
// drives it from its standard input:
//   bench_a11y_reader PID
// Each line read makes one walk from the application's root; the number of objects met is
// written back as one line. It ends at the end of its input.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace soak {

struct Reference {
  QString service;
  QDBusObjectPath path;
};

const QDBusArgument& operator>>(const QDBusArgument& in, Reference& r) {
  in.beginStructure();
  in >> r.service >> r.path;
  in.endStructure();
  return in;
}

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr int kCallMs = 5000;
constexpr int kDeepest = 64;
constexpr long kMostObjects = 100000;

class TreeReader {
 public:
  TreeReader(QDBusConnection bus, QString service) : bus_(std::move(bus)), service_(service) {}

  long walk() {
    objects_ = 0;
    visit(kRoot, 0);
    return objects_;
  }

 private:
  QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service_, path, interface, method);
    message.setArguments(arguments);
    return bus_.call(message, QDBus::Block, kCallMs);
  }

  void visit(const QString& path, int depth) {
    if (depth > kDeepest || objects_ >= kMostObjects) return;
    ++objects_;
    // One property a call: Qt's bridge answers Get only (a GetAll with its one argument makes
    // Qt 6.4's bridge read a second one that is not there, and crash).
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    for (const char* property : {"Name", "Description", "ChildCount", "Parent"})
      call(path, properties, QStringLiteral("Get"), {kAccessible, QString::fromLatin1(property)});
    call(path, kAccessible, QStringLiteral("GetRole"));
    call(path, kAccessible, QStringLiteral("GetState"));
    call(path, kAccessible, QStringLiteral("GetAttributes"));
    const QDBusMessage interfaces = call(path, kAccessible, QStringLiteral("GetInterfaces"));
    const QStringList names = interfaces.arguments().value(0).toStringList();
    if (names.contains(QStringLiteral("org.a11y.atspi.Text")))
      call(path, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    if (names.contains(QStringLiteral("org.a11y.atspi.Value")))
      call(path, properties, QStringLiteral("Get"),
           {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue")});
    const QDBusMessage children = call(path, kAccessible, QStringLiteral("GetChildren"));
    if (children.type() != QDBusMessage::ReplyMessage) return;
    const QDBusArgument list = children.arguments().value(0).value<QDBusArgument>();
    QList<Reference> found;
    list.beginArray();
    while (!list.atEnd()) {
      Reference child;
      list >> child;
      found << child;
    }
    list.endArray();
    for (const Reference& child : found)
      if (child.service == service_) visit(child.path.path(), depth + 1);
  }

  QDBusConnection bus_;
  QString service_;
  long objects_ = 0;
};

// The connection of `pid` on the accessibility bus, once its bridge has joined it.
QString serviceOf(QDBusConnection& bus, uint pid) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 20000) {
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& name : names)
      if (name.startsWith(QLatin1Char(':')) && bus.interface()->servicePid(name).value() == pid)
        return name;
    QThread::msleep(100);
  }
  return {};
}

int run(uint pid) {
  const QDBusReply<QString> address =
      QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
          QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
          QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
  if (!address.isValid()) {
    std::fprintf(stderr, "no accessibility bus: %s\n", qPrintable(address.error().message()));
    return 1;
  }
  QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
  const QString service = serviceOf(bus, pid);
  if (service.isEmpty()) {
    std::fprintf(stderr, "process %u is not on the accessibility bus\n", pid);
    return 1;
  }
  TreeReader reader(bus, service);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::printf("%ld\n", reader.walk());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace soak

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_a11y_reader PID\n");
    return 2;
  }
  return soak::run(static_cast<uint>(std::stoul(argv[1])));
}
