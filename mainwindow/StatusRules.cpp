// SPDX-License-Identifier: BSD-3-Clause
#include "StatusRules.h"

#include <QRegularExpression>

namespace mainwindow {

std::optional<qint32> parseCount(const QString& text) {
  // Only what NumText writes: an optional minus and digits, no blanks, no plus sign.
  static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
  if (!decimal.match(text).hasMatch()) return std::nullopt;
  bool fits = false;
  const qint32 count = text.toInt(&fits, 10);
  if (!fits) return std::nullopt;
  return count;
}

PickHandler choosePickHandler(const vlink::SharedState& state) {
  if (state.PickSelectMode) return PickHandler::Select;
  if (state.PickExamineMode) return PickHandler::Examine;
  if (state.PickCentreMode) return PickHandler::Centre;
  return PickHandler::None;
}

}  // namespace mainwindow
