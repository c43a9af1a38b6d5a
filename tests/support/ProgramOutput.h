// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QByteArray>

namespace testing {

// A program's output less the offscreen platform's notes about what it cannot do for a
// window: what is left is the program's own.
inline QByteArray ownOutput(const QByteArray& output) {
  QByteArray own;
  for (const QByteArray& line : output.split('\n'))
    if (!line.isEmpty() && !line.startsWith("This plugin does not support")) own += line + '\n';
  return own;
}

}  // namespace testing
