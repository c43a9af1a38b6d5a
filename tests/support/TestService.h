// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/dbus/RemoteControlNames.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>

namespace testing {

// A small stand-in for the viewer's bus object; its adaptor is generated from the interface
// XML, so it answers exactly what the interface declares.
class TestService : public QObject, protected QDBusContext {
  Q_OBJECT
 public:
  QStringList executed;

  void announce(const QString& item, const QString& value) {
    if (item == QLatin1String("Name")) name_ = value;
    emit ItemChanged(item, value);
  }

 public slots:
  void Execute(const QString& command) {
    executed << command;
    if (command.startsWith(QLatin1String("refuse")))
      sendErrorReply(platform::dbus::kErrorRefused, QStringLiteral("refused: ") + command);
  }
  QString Request(const QString& item) {
    if (item == QLatin1String("Name")) return name_;
    sendErrorReply(platform::dbus::kErrorUnknownItem, item);
    return {};
  }

 signals:
  void ItemChanged(const QString& item, const QString& value);

 private:
  QString name_ = QStringLiteral("1CRN");
};

}  // namespace testing
