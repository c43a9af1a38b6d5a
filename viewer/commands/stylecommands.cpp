// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include "scene/colourschemes.h"
#include "scene/usercolours.h"

#include <cmath>

namespace vorlix {

namespace {

// Changes how the selected atoms are drawn, along with scene-wide settings for the background,
// slab and bonds. Each handler checks its argument first, then writes to the style of every
// selected atom or to the options, so a refusal leaves both as they were. Styles and selection
// flags are parallel lists indexed by atom, and the loops here rely on their having the same order
// and length. Dots and hydrogen bonds also need geometry, which two helpers compute and store in
// the scene.
constexpr float kDefaultDotDensity = 100.0f;

}  // namespace

// Reduces every form to one density for makeDots: "dots" alone counts as on and gives 100, "dots
// off" gives 0, and "dots 250" gives 250.
CommandResult Interpreter::dots(const Command& c) {
  const QString value = c.words.value(1, QStringLiteral("on"));
  if (c.words.size() > 2)
    return refuse(c.verb(), QStringLiteral("takes one value: on, off or a density"));
  float density = 0;
  if (const auto flag = onOff(value)) {
    density = *flag ? kDefaultDotDensity : 0;
  } else {
    bool ok = false;
    density = value.toFloat(&ok);
    if (!ok || density < 0 || density > 1000)
      return refuse(c.verb(),
                    QStringLiteral("\"%1\" is not on, off or a density from 1 to 1000").arg(value));
  }
  makeDots(density);
  return done();
}
// Serves five verbs. A verb not named in the tests below is taken for backbone, so a new verb sent
// here needs its own branch.
CommandResult Interpreter::representation(const Command& c) {
  const QString verb = c.verb();
  const QString value = c.words.value(1, QStringLiteral("on"));
  if (c.words.size() > 2) return refuse(verb, QStringLiteral("takes one value: on, off or a size"));
  QString why;
  const auto size = parseSize(value, &why);
  if (!size) return refuse(verb, why);
  for (std::size_t i = 0; i < scene_.styles.size(); ++i) {
    if (!scene_.selected[i]) continue;
    AtomStyle& s = scene_.styles[i];
    if (verb == QLatin1String("ribbons") || verb == QLatin1String("strands")) {
      // One trace in two styles, shown one at a time: either replaces the other, and
      // "ribbons off" removes both, as the front end removes strands with it.
      const bool ribbons = verb == QLatin1String("ribbons");
      (ribbons ? s.ribbons : s.strands) = *size;
      // "strands off" is the one case that leaves the other style alone: the size is 0 and the
      // verb is not ribbons, so ribbons already shown stay.
      if (ribbons || *size != 0) (ribbons ? s.strands : s.ribbons) = 0;
      // Without this the assignment below would also store the size as the backbone's.
      continue;
    }
    (verb == QLatin1String("wireframe")   ? s.wireframe
     : verb == QLatin1String("spacefill") ? s.spacefill
                                          : s.backbone) = *size;
  }
  return done();
}
CommandResult Interpreter::colour(const Command& c) {
  const QStringList& words = c.words;
  static const QStringList classes = {"atoms",   "bonds",  "backbone", "ribbons",
                                      "ssbonds", "hbonds", "dots"};
  // The class may be omitted: "colour red" colours atoms, whereas "colour bonds red" takes the
  // value from the word after the class.
  QString target = QStringLiteral("atoms");
  QString value = c.rest(1);
  if (classes.contains(words.value(1).toLower())) {
    target = words[1].toLower();
    value = c.rest(2);
  }
  const QString name = QStringLiteral("colour %1").arg(target);
  if (value.isEmpty())
    return refuse(name, QStringLiteral("a colour or a colour scheme must follow"));
  // Colouring by type is one option for the whole scene, so it returns before the loop over atoms
  // and leaves their own hydrogen bond colours stored.
  if (target == QLatin1String("hbonds") && is(value, "type")) {
    scene_.options.hbondsByOffset = true;
    return done();
  }
  const bool isAtoms = target == QLatin1String("atoms");
  // One entry per atom, selected or not, as the last loop reads it by atom index; each branch
  // below must fill it to the full length.
  std::vector<QRgb> colours;
  // Schemes are tried before colours, so a name that were both would mean the scheme.
  if (colourSchemes().contains(value.toLower())) {
    if (!isAtoms)
      return refuse(
          name,
          QStringLiteral("schemes colour atoms; give %1 a colour such as [255,0,0]").arg(target));
    colours = schemeColours(scene_.molecule, value);
  } else if (is(value, "user")) {
    if (!isAtoms) return refuse(name, QStringLiteral("COLOR records colour atoms only"));
    if (!scene_.loaded)
      return refuse(QStringLiteral("colour user"), QStringLiteral("no molecule is loaded"));
    // Works on a copy of the present colours, so the styles stay untouched when the call below
    // reports that it has nothing to apply.
    for (const AtomStyle& s : scene_.styles) colours.push_back(s.colour);
    if (!applyUserColours(scene_.molecule, colours))
      return refuse(QStringLiteral("colour user"),
                    QStringLiteral("the molecule was read without COLOR records; no colour "
                                   "changed"));
  } else if (!isAtoms && is(value, "none")) {
    // Zero has no alpha either, which keeps it distinct from opaque black.
    colours.assign(scene_.styles.size(), 0);  // follow the atom colour again
  } else {
    const auto rgb = parseColour(value);
    if (!rgb)
      return refuse(
          name, QStringLiteral("\"%1\" is not a colour ([r,g,b] or a name) or scheme").arg(value));
    colours.assign(scene_.styles.size(), *rgb);
  }
  // A plain colour ends colouring by type for all hydrogen bonds, even though only the selected
  // atoms receive the colour. It waits until the value has been accepted.
  if (target == QLatin1String("hbonds")) scene_.options.hbondsByOffset = false;
  for (std::size_t i = 0; i < scene_.styles.size(); ++i) {
    if (!scene_.selected[i]) continue;
    AtomStyle& s = scene_.styles[i];
    // The last arm takes whatever is left, at present only "dots"; a class added to the list above
    // needs an arm here or it would recolour the dots.
    QRgb& slot = isAtoms                               ? s.colour
                 : target == QLatin1String("bonds")    ? s.bondColour
                 : target == QLatin1String("backbone") ? s.backboneColour
                 : target == QLatin1String("ribbons")  ? s.ribbonColour
                 : target == QLatin1String("ssbonds")  ? s.ssbondColour
                 : target == QLatin1String("hbonds")   ? s.hbondColour
                                                       : s.dotColour;
    slot = colours[i];
  }
  return done();
}
CommandResult Interpreter::background(const Command& c) { return setBackground(c.rest(1)); }
// Also reached from "set background", whose refusals therefore carry the name "background" as
// well.
CommandResult Interpreter::setBackground(const QString& argument) {
  const auto rgb = parseColour(argument);
  if (!rgb)
    return refuse(QStringLiteral("background"),
                  QStringLiteral("\"%1\" is not a colour ([r,g,b] or a name)").arg(argument));
  scene_.options.background = *rgb;
  return done();
}
// Switching off keeps the depth, so after "slab 40" and "slab off", "slab on" cuts at 40 again.
// Giving a depth also switches the slab on; a fraction such as 40.5 is refused.
CommandResult Interpreter::slab(const Command& c) {
  const QStringList& words = c.words;
  const QString value = words.value(1, QStringLiteral("on"));
  if (const auto flag = onOff(value)) {
    scene_.options.slab = *flag;
    return done();
  }
  bool ok = false;
  const int percent = value.toInt(&ok);
  if (!ok || percent < 0 || percent > 100)
    return refuse(QStringLiteral("slab"), QStringLiteral("give on, off or a depth from 0 to 100"));
  scene_.options.slabPercent = percent;
  scene_.options.slab = true;
  return done();
}
CommandResult Interpreter::bondsShown(const Command& c) {
  const QString verb = c.verb();
  const QStringList& words = c.words;
  const auto flag = onOff(words.value(1, QStringLiteral("on")));
  if (!flag || words.size() > 2) return refuse(verb, QStringLiteral("give on or off"));
  if (verb == QLatin1String("ssbonds")) {
    scene_.options.ssbonds = *flag;
    return done(QStringLiteral("%1 disulphide bonds").arg(scene_.ssbonds.size()));
  }
  scene_.options.hbonds = *flag;
  // The search has to precede the message, which reports how many bonds it found.
  if (*flag) computeHBonds();
  return done(QStringLiteral("%1 hydrogen bonds").arg(scene_.hbonds.size()));
}
// A flag, not an empty list, records that the search was made, so a molecule without hydrogen
// bonds is not searched at every "hbonds on". Whatever replaces the molecule must clear the flag,
// or the old bonds would remain.
void Interpreter::computeHBonds() {
  if (hbondsFound_) return;
  hbondsFound_ = true;
  scene_.hbonds = findHBonds(scene_.molecule);
}
// The dots of the selected atoms are replaced; the others' stay.
void Interpreter::makeDots(float density) {
  auto& dots = scene_.dots;
  // The old dots go before new ones are added; otherwise repeating the command would pile up
  // duplicates on the same atoms.
  dots.erase(std::remove_if(dots.begin(), dots.end(),
                            [this](const SurfaceDot& d) { return scene_.selected[d.atom] != 0; }),
             dots.end());
  // The density is also kept per atom, beside the dots themselves.
  for (std::size_t i = 0; i < scene_.styles.size(); ++i)
    if (scene_.selected[i]) scene_.styles[i].dots = density;
  std::vector<SurfaceDot> added = dotSurface(scene_.molecule, scene_.selected, density);
  if (dots.empty())
    dots = std::move(added);  // no second copy of what may be tens of dots per atom
  else
    dots.insert(dots.end(), added.begin(), added.end());
}

}  // namespace vorlix
