// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "support/TestService.h"
#include "testserviceadaptor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>

namespace testing {

// Serves a TestService under the viewer's bus name from a thread and a bus connection of its
// own, so every call really crosses the bus and a caller that blocks cannot starve it.
class ServiceThread {
 public:
  static inline const QString kBusName = QStringLiteral("Vorlix.RemoteControl");
  static inline const QString kConnection = QStringLiteral("test-service");

  ServiceThread() { thread_.start(); }
  ~ServiceThread() {
    stop();
    thread_.quit();
    thread_.wait();
  }

  // Serves the object at once and takes the name after the delay, without blocking the caller.
  bool start(std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    service_ = new TestService;
    new TestServiceAdaptor(service_);
    service_->moveToThread(&thread_);
    bool registered = false;
    run([this, &registered, delay] {
      QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
      registered = bus.registerObject(platform::dbus::kObjectPath, service_);
      QTimer::singleShot(delay, service_,
                         [] { QDBusConnection(kConnection).registerService(kBusName); });
    });
    return registered;
  }

  void stop() {
    if (!service_) return;
    run([this] {
      QDBusConnection::disconnectFromBus(kConnection);
      service_->deleteLater();
    });
    service_ = nullptr;
  }

  // Runs the work in the service's thread and waits for it.
  void run(const std::function<void()>& work) {
    QMetaObject::invokeMethod(service_, work, Qt::BlockingQueuedConnection);
  }

  QStringList executed() {
    QStringList result;
    run([&] { result = service_->executed; });
    return result;
  }

  void announce(const QString& item, const QString& value) {
    run([&] { service_->announce(item, value); });
  }

  static bool nameOwned() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kBusName);
  }

 private:
  QThread thread_;
  TestService* service_ = nullptr;
};

}  // namespace testing
