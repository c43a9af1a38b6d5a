// SPDX-License-Identifier: BSD-3-Clause
#include "ReadNumber.h"

#include <algorithm>
#include <limits>

namespace dialogs {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The whole number nearest to digits * 10^shift, halves to the even one, or nothing when its
// magnitude exceeds `limit`. It works on the decimal digits themselves: a binary fraction
// could move a value that lies exactly halfway.
std::optional<qint64> roundedMagnitude(QStringView digits, qint64 shift, qint64 limit) {
  const qint64 size = digits.size();
  const qint64 wholeCount = size + shift;  // digits before the decimal point
  auto digitAt = [&](qint64 i) { return i >= 0 && i < size ? digits[i].digitValue() : 0; };

  qint64 whole = 0;
  for (qint64 i = 0; i < wholeCount; ++i) {
    whole = whole * 10 + digitAt(i);
    if (whole > limit) return std::nullopt;
  }
  const int firstFraction = digitAt(wholeCount);
  const bool restOfFraction =
      std::any_of(digits.begin() + std::clamp<qint64>(wholeCount + 1, 0, size), digits.end(),
                  [](QChar c) { return c != QLatin1Char('0'); });
  if (firstFraction > 5 || (firstFraction == 5 && (restOfFraction || whole % 2 == 1))) ++whole;
  if (whole > limit) return std::nullopt;
  return whole;
}

}  // namespace

std::optional<qint16> readNumber(const QString& text) {
  qsizetype at = 0;
  auto take = [&](char c) {
    if (at < text.size() && text[at] == QLatin1Char(c)) return ++at, true;
    return false;
  };
  auto takeDigits = [&] {
    const qsizetype start = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return QStringView(text).sliced(start, at - start);
  };
  auto skipBlanks = [&] {
    while (take(' ')) {
    }
  };

  skipBlanks();
  const bool negative = take('-');
  if (!negative) take('+');

  const QStringView wholeDigits = takeDigits();
  const QStringView fractionDigits = take('.') ? takeDigits() : QStringView();
  if (wholeDigits.isEmpty() && fractionDigits.isEmpty()) return std::nullopt;
  const QString digits = wholeDigits.toString() + fractionDigits.toString();
  qint64 shift = -fractionDigits.size();

  if (take('e') || take('E')) {
    const bool negativeExponent = take('-');
    if (!negativeExponent) take('+');
    const QStringView exponentDigits = takeDigits();
    if (exponentDigits.isEmpty()) return std::nullopt;
    // An exponent this far beyond the digits puts every value outside the range, or rounds it
    // to zero, just as the exact exponent would; the cap keeps the arithmetic bounded.
    const qint64 cap = digits.size() + 10;
    qint64 exponent = 0;
    for (QChar c : exponentDigits) exponent = std::min(exponent * 10 + c.digitValue(), cap);
    shift += negativeExponent ? -exponent : exponent;
  }
  skipBlanks();
  if (at != text.size()) return std::nullopt;

  const qint64 limit = negative ? -qint64(std::numeric_limits<qint16>::min())
                                : qint64(std::numeric_limits<qint16>::max());
  const auto magnitude = roundedMagnitude(digits, shift, limit);
  if (!magnitude) return std::nullopt;
  return static_cast<qint16>(negative ? -*magnitude : *magnitude);
}

}  // namespace dialogs
