// SPDX-License-Identifier: BSD-3-Clause
#include "model/excerpt.h"

#include <QChar>

namespace vorlix {

QString excerpt(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  // The start names the command, the end is where a fault usually lies; neither half
  // splits a character written in two code units.
  qsizetype head = limit * 3 / 4, tail = limit - head - 1;
  if (text.at(head - 1).isHighSurrogate()) --head;
  if (text.at(text.size() - tail).isLowSurrogate()) --tail;
  return text.left(head) + QChar(0x2026) + text.right(tail);
}

}  // namespace vorlix
