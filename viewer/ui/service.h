// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

namespace vorlix {

class Interpreter;

// The object served at /RemoteControl; its adaptor is generated from the interface XML.
class RemoteControlService : public QObject, protected QDBusContext {
  Q_OBJECT
 public:
  explicit RemoteControlService(Interpreter& interpreter, QObject* parent = nullptr);

  // Serves the object and takes the well-known name on the bus; an empty text on success,
  // else what went wrong (the name may be taken by another viewer).
  QString publish(QDBusConnection bus);

 public slots:
  void Execute(const QString& command);
  QString Request(const QString& item);

 signals:
  void ItemChanged(const QString& item, const QString& value);
  // An Execute's answer has gone out and its announcements have not: the time to draw.
  void answered();

 private:
  void relay(const QString& item, const QString& value);

  Interpreter& interpreter_;
  // Changes made while an Execute runs wait until its reply has gone out.
  bool executing_ = false;
  QVector<QPair<QString, QString>> held_;
};

}  // namespace vorlix
