// SPDX-License-Identifier: BSD-3-Clause
#include "commands/command.h"

#include "scene/scene.h"

#include <QColor>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace vorlix {

namespace {

// Turns the text of a command into words, numbers, colours and sizes, and builds the refusals that
// handlers return. The parsers hand back an empty optional for text they do not accept, so a
// caller must test the result before using it. Only the size parser also gives its reason, and it
// writes that through the pointer on failure alone.
constexpr float kLargestSize = 3.0f;  // ångströms, for every representation's size

QStringList wordsOf(const QString& command) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return command.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace

Command commandOf(const QString& text, int depth) { return {text, wordsOf(text), depth}; }

QString Command::rest(int n) const { return restAfter(text, n); }

CommandResult refuse(const QString& command, const QString& reason) {
  return {false, QStringLiteral("%1: %2").arg(excerpt(command, kCommandExcerpt),
                                              excerpt(reason, kReasonExcerpt))};
}

// Skips words in place instead of rejoining a word list, so "load pdb my  file.pdb" with n = 2
// keeps both blanks. With n words or fewer the result is empty.
QString restAfter(const QString& command, int n) {
  qsizetype i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < command.size() && command.at(i).isSpace()) ++i;
    while (i < command.size() && !command.at(i).isSpace()) ++i;
  }
  QString rest = command.mid(i).trimmed();
  // The size test keeps a lone quote from counting as both ends of a pair.
  if (rest.size() >= 2 && ((rest.front() == QLatin1Char('"') && rest.back() == QLatin1Char('"')) ||
                           (rest.front() == QLatin1Char('\'') && rest.back() == QLatin1Char('\''))))
    rest = rest.mid(1, rest.size() - 2);
  return rest;
}

bool is(const QString& word, const char* literal) {
  return word.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0;
}

std::optional<bool> onOff(const QString& word) {
  if (is(word, "on") || is(word, "true")) return true;
  if (is(word, "off") || is(word, "false")) return false;
  return std::nullopt;
}

std::optional<QRgb> parseColour(const QString& text) {
  const QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
    // Empty parts are kept by this split, so "[1,,2]" has three parts and fails at the number
    // check.
    const QStringList parts = t.mid(1, t.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 3) return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
      bool ok = false;
      rgb[i] = parts[i].trimmed().toInt(&ok);
      if (!ok || rgb[i] < 0 || rgb[i] > 255) return std::nullopt;
    }
    return qRgb(rgb[0], rgb[1], rgb[2]);
  }
  const QColor c = QColor::fromString(t);
  // QColor also reads "#rrggbb", which is turned away here.
  if (!c.isValid() || t.startsWith(QLatin1Char('#')) || t.isEmpty()) return std::nullopt;
  return c.rgb();
}

std::optional<int> roundedNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  if (!ok || !std::isfinite(value) || std::abs(value) > std::numeric_limits<int>::max())
    return std::nullopt;
  // 2.5 gives 2 and 3.5 gives 4. The range test must come first, because converting an
  // out-of-range double to int is undefined.
  return int(std::nearbyint(value));
}

// Whole viewer units, or a decimal in ångströms.
std::optional<float> parseSize(const QString& word, QString* why) {
  if (const auto flag = onOff(word)) return *flag ? kAuto : 0.0f;
  bool ok = false;
  const double value = word.toDouble(&ok);
  if (!ok || value < 0) {
    *why = QStringLiteral("\"%1\" is not on, off or a size").arg(word);
    return std::nullopt;
  }
  // The decimal point alone decides the unit: "250" and "1.0" are both 1 ångström, but "1" is
  // 0.004.
  const double angstroms = word.contains(QLatin1Char('.')) ? value : value / kUnitsPerAngstrom;
  if (angstroms > kLargestSize) {
    *why = QStringLiteral("%1 is larger than %2 (%3 \u00c5)")
               .arg(word)
               .arg(int(kLargestSize * kUnitsPerAngstrom))
               .arg(kLargestSize);
    return std::nullopt;
  }
  return float(angstroms);
}

}  // namespace vorlix
