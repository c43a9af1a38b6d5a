// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace vlink {

// The decimal text of a whole number: a minus sign when negative, no blank, no leading zeros.
// Every number the program writes into a command, a label or a text box goes through it.
inline QString NumText(qint64 n) { return QString::number(n); }

}  // namespace vlink
