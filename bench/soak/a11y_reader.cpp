// SPDX-License-Identifier: BSD-3-Clause
// Reads a program's whole accessible tree the way a screen reader does, through the
// accessibility bus: for every object its name, description, role, states, interfaces and
// attributes, the text of a text and the value of a value, and then its children. The soak
// drives it from its standard input:
//   bench_a11y_reader PID
// Each line read makes one walk from the application's root; the number of objects met is
// written back as one line. It ends at the end of its input.
#include "support/AccessibilityBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace soak {

namespace atspi = testing::atspi;

constexpr int kCallMs = 5000;
constexpr int kDeepest = 64;
constexpr long kMostObjects = 100000;

class TreeReader {
 public:
  TreeReader(QDBusConnection bus, QString service) : bus_(std::move(bus)), service_(service) {}

  long walk() {
    objects_ = 0;
    visit(atspi::kRoot, 0);
    return objects_;
  }

 private:
  QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments = {}) {
    return atspi::call(bus_, service_, path, interface, method, arguments, kCallMs);
  }

  void visit(const QString& path, int depth) {
    if (depth > kDeepest || objects_ >= kMostObjects) return;
    ++objects_;
    for (const char* property : {"Name", "Description", "ChildCount", "Parent"})
      atspi::property(bus_, service_, path, QString::fromLatin1(property), kCallMs);
    call(path, atspi::kAccessible, QStringLiteral("GetRole"));
    call(path, atspi::kAccessible, QStringLiteral("GetState"));
    call(path, atspi::kAccessible, QStringLiteral("GetAttributes"));
    const QDBusMessage interfaces = call(path, atspi::kAccessible, QStringLiteral("GetInterfaces"));
    const QStringList names = interfaces.arguments().value(0).toStringList();
    if (names.contains(QStringLiteral("org.a11y.atspi.Text")))
      call(path, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    if (names.contains(QStringLiteral("org.a11y.atspi.Value")))
      call(path, atspi::kProperties, QStringLiteral("Get"),
           {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue")});
    for (const atspi::Reference& child : atspi::children(bus_, service_, path, kCallMs))
      visit(child.path.path(), depth + 1);
  }

  QDBusConnection bus_;
  QString service_;
  long objects_ = 0;
};

int run(uint pid) {
  QString error;
  QDBusConnection bus = atspi::connectBus(QStringLiteral("a11y"), &error);
  if (!bus.isConnected()) {
    std::fprintf(stderr, "no accessibility bus: %s\n", qPrintable(error));
    return 1;
  }
  // The front end's bridge joins the bus as it starts.
  QString service;
  QElapsedTimer waited;
  waited.start();
  while ((service = atspi::serviceOf(bus, pid)).isEmpty() && waited.elapsed() < 20000)
    QThread::msleep(100);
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
