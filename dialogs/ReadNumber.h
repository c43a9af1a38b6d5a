// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

#include <optional>

namespace dialogs {

// Reads a number typed into a text box: blanks before and after, an optional sign, digits
// with an optional decimal point and fraction, an optional exponent. The value is rounded
// to the nearest whole number, halves to the even one. Empty text, text that is not such a
// number and a rounded value outside -32768..32767 give nothing.
std::optional<qint16> readNumber(const QString& text);

}  // namespace dialogs
