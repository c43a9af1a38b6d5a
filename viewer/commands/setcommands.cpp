// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include "export/postscript.h"
#include "render/picture.h"

#include <cmath>

namespace vorlix {

namespace {

// Carries out "set option value" by checking the value and storing it in the scene's options. One
// function compares the option name in turn and hands most values to small local helpers, which
// refuse a bad value before they write to the option. Picture sizes go to setPicture, which may
// take two numbers, and the background goes to the setter that the background command also uses.
// The menus option is only signalled, not stored.
constexpr int kMostDpi = 10000;

}  // namespace

CommandResult Interpreter::set(const Command& c) {
  const QStringList& words = c.words;
  // Reading past the last word gives an empty string, so a bare "set" has an empty option, matches
  // no branch and is refused at the end under the name "set".
  const QString option = words.value(1).toLower();
  const QString value = words.value(2).toLower();
  const QString name = QStringLiteral("set %1").arg(option).trimmed();
  Options& o = scene_.options;
  // Worked out once for all the switches; it is empty when the value is neither on nor off, so it
  // must be tested before use.
  const auto flag = onOff(value);
  // Stores the word in lower case, so "set slabmode Half" keeps "half". The refusal lists the
  // choices.
  const auto choose = [&](const QStringList& choices, QString& slot) {
    if (!choices.contains(value))
      return refuse(name, QStringLiteral("choose %1").arg(choices.join(QLatin1String(", "))));
    slot = value;
    return done();
  };
  // Both limits are included, and a value outside them is refused rather than clamped: "set
  // strands 12" fails against 1 to 9 and leaves the old number.
  const auto number = [&](int lo, int hi, int& slot) {
    const std::optional<int> v = roundedNumber(value);
    if (!v || *v < lo || *v > hi)
      return refuse(name, QStringLiteral("give a whole number from %1 to %2").arg(lo).arg(hi));
    slot = *v;
    return done();
  };
  const auto toggle = [&](bool& slot) {
    if (!flag) return refuse(name, QStringLiteral("give on or off"));
    slot = *flag;
    return done();
  };
  // Must come before the word count below, because "set picture 800 600" has four words.
  if (option == QLatin1String("picture")) return setPicture(c);
  if (words.size() > 3) return refuse(name, QStringLiteral("takes one value"));
  if (option == QLatin1String("menus")) {
    if (!flag) return refuse(name, QStringLiteral("give on or off"));
    emit menusShown(*flag);
    return done(QStringLiteral("Menus %1").arg(value));
  }
  if (option == QLatin1String("display")) {
    if (value != QLatin1String("selected") && value != QLatin1String("normal"))
      return refuse(name, QStringLiteral("choose selected or normal"));
    o.displaySelected = value == QLatin1String("selected");
    return done();
  }
  if (option == QLatin1String("axes")) return toggle(o.axes);
  if (option == QLatin1String("boundbox")) return toggle(o.boundBox);
  if (option == QLatin1String("unitcell")) {
    // The switch is stored even when the molecule has no cell; the command is then accepted with a
    // message that explains why nothing appears.
    const CommandResult r = toggle(o.unitCell);
    if (r.accepted && o.unitCell && scene_.loaded && !scene_.molecule.cell)
      return done(QStringLiteral("This molecule has no unit cell to draw"));
    return r;
  }
  if (option == QLatin1String("specular")) return toggle(o.specular);
  if (option == QLatin1String("specpower")) return number(1, 100, o.specularPower);
  if (option == QLatin1String("ambient")) return number(0, 100, o.ambient);
  if (option == QLatin1String("slabmode"))
    return choose({"solid", "hollow", "half", "section", "reject"}, o.slabMode);
  if (option == QLatin1String("mouse")) return choose({"vormak", "quanta", "insight"}, o.mouseMode);
  if (option == QLatin1String("strands")) return number(1, 9, o.strands);
  // Each bond kind has its own flag, true for backbone; the value is checked first because
  // anything else would otherwise read as sidechain.
  if (option == QLatin1String("ssbonds") || option == QLatin1String("hbonds")) {
    if (value != QLatin1String("sidechain") && value != QLatin1String("backbone"))
      return refuse(name, QStringLiteral("choose sidechain or backbone"));
    (option == QLatin1String("ssbonds") ? o.ssbondsAtBackbone : o.hbondsAtBackbone) =
        value == QLatin1String("backbone");
    return done();
  }
  if (option == QLatin1String("vectps")) return toggle(o.vectorPostScript);
  if (option == QLatin1String("hourglass")) return toggle(o.hourglass);
  if (option == QLatin1String("supersample")) return number(1, kMostSamples, o.supersample);
  if (option == QLatin1String("transparent")) return toggle(o.transparent);
  if (option == QLatin1String("dpi")) return number(1, kMostDpi, o.dpi);
  if (option == QLatin1String("background")) return setBackground(c.rest(2));
  return refuse(name, QStringLiteral("not an option this viewer has"));
}

// "set picture W H" in pixels, or "set picture window" for the window's size.
CommandResult Interpreter::setPicture(const Command& c) {
  const QString name = QStringLiteral("set picture");
  const QStringList& words = c.words;
  if (words.size() == 3 && words[2].toLower() == QLatin1String("window")) {
    // A default QSize is invalid, with both sides -1, and so cannot be confused with a size given
    // in pixels.
    scene_.options.picture = QSize();
    return done();
  }
  const std::optional<int> w = roundedNumber(words.value(2)), h = roundedNumber(words.value(3));
  // The tests for missing numbers must precede the comparisons that read them. Both sides are
  // checked before either is stored, so "set picture 800 0" leaves the former size whole.
  if (words.size() != 4 || !w || !h || *w < 1 || *h < 1 || *w > kLargestPicture ||
      *h > kLargestPicture)
    return refuse(name, QStringLiteral("give the width and height in pixels, each 1 to %1, or "
                                       "window")
                            .arg(kLargestPicture));
  scene_.options.picture = QSize(*w, *h);
  return done();
}

}  // namespace vorlix
