// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The viewer's names on the bus, and a recorder of its ItemChanged signals for the tests
// that talk to it over the bus.

#include <QObject>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace viewertest {

inline const QString kService = QStringLiteral("Vorlix.RemoteControl");
inline const QString kPath = QStringLiteral("/RemoteControl");
inline const QString kInterface = QStringLiteral("Vorlix.RemoteControl");

// Keeps every signal as "item=value", with anything else a test appends, in order.
class ItemRecorder : public QObject {
  Q_OBJECT
 public:
  QStringList events;
  // When set, its text is added to every signal recorded, telling what was true when the
  // signal was delivered.
  std::function<QString()> stamp;

  // The recorded signals of one item.
  QStringList of(const QString& item) const {
    return events.filter(
        QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(item) + QLatin1Char('=')));
  }

 public slots:
  void record(const QString& item, const QString& value) {
    events.append(item + QLatin1Char('=') + value + (stamp ? stamp() : QString()));
  }
};

}  // namespace viewertest
