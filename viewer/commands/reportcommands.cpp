// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include "model/secondarystructure.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace vorlix {

// Finding no backbone is answered with done, not refuse, because a refused command stops the rest
// of its string; a script can ask for structure on a ligand or water file and carry on.
CommandResult Interpreter::structure(const Command& c) {
  if (!scene_.loaded) return refuse(c.verb(), QStringLiteral("no molecule is loaded"));
  const int residues = assignStructure(scene_.molecule);
  if (residues == 0)
    return done(QStringLiteral("%1 has no protein backbone; its structure stays as it was")
                    .arg(scene_.molecule.name));
  return done(QStringLiteral("Structure assigned to %1 residues").arg(residues));
}
// The expression is parsed in full before the scene is touched, so one that does not parse is
// refused with the parser's own message and the old selection stays in force.
CommandResult Interpreter::select(const Command& c) {
  const QString expression = c.rest(1);
  if (expression.isEmpty())
    return refuse(QStringLiteral("select"),
                  QStringLiteral("an atom expression must follow, for example select all"));
  QString error;
  const Selection selection = Selection::parse(expression, &error);
  if (!selection.isValid()) return refuse(QStringLiteral("select %1").arg(expression), error);
  // The present selection goes into evaluate together with the molecule, and the result then
  // replaces it. The count in the reply is taken after that replacement, so it describes the new
  // selection.
  setSelection(selection.evaluate(scene_.molecule, scene_.selected));
  return done(QStringLiteral("%1 atoms selected").arg(selectedCount()));
}
// The word is lowered here because describe compares it exactly. A bare "show" yields an empty
// word, which fails the first test, and trimmed() drops the space that would otherwise end the
// name in the refusal.
CommandResult Interpreter::show(const Command& c) {
  const QString what = c.words.value(1).toLower();
  if (what != QLatin1String("information") && what != QLatin1String("sequence"))
    return refuse(QStringLiteral("show %1").arg(what).trimmed(),
                  QStringLiteral("this viewer shows information and sequence only"));
  if (!scene_.loaded)
    return refuse(QStringLiteral("show %1").arg(what), QStringLiteral("no molecule is loaded"));
  const QString& name = scene_.molecule.name;
  if (what == QLatin1String("information")) {
    emit textShown(QStringLiteral("Information"), describe(what));
    return done(QStringLiteral("Information on %1 shown").arg(name));
  }
  emit textShown(QStringLiteral("Sequence"), describe(what));
  return done(QStringLiteral("Sequence of %1 shown").arg(name));
}
// Both reports come from here, so the textShown signal and remote callers get the same text. The
// word must be in lower case; anything but "information" yields the sequence, so the caller checks
// the word first.
QString Interpreter::describe(const QString& what) const {
  const Molecule& m = scene_.molecule;
  if (!scene_.loaded) return {};
  QStringList lines;
  if (what == QLatin1String("information")) {
    QStringList chains;  // in the order they first appear
    // The set answers whether a chain was met before, while the list keeps the order; a QHash or
    // QSet alone has no dependable order.
    QSet<QString> seen;
    int hetero = 0, waters = 0, hydrogens = 0;
    // Indexed by the numeric value of Structure, so the array must grow if that enumeration gains
    // a value above 3.
    int runs[4] = {0, 0, 0, 0};
    for (std::size_t r = 0; r < m.residues.size(); ++r) {
      const Residue& res = m.residues[r];
      if (!res.chain.trimmed().isEmpty() && !seen.contains(res.chain)) {
        seen.insert(res.chain);
        chains.append(res.chain);
      }
      if (res.classes & Water) ++waters;
      // A run is counted at its first residue, where the structure differs from the residue
      // before. Helix, Helix, None, Helix therefore counts two helices. The r == 0 test comes
      // first and keeps r - 1 from wrapping round.
      if (res.structure != Structure::None &&
          (r == 0 || m.residues[r - 1].structure != res.structure))
        ++runs[int(res.structure)];
    }
    for (const Atom& a : m.atoms) {
      hetero += a.hetero;
      // The comparison adds 1 for an atom of atomic number 1, hydrogen.
      hydrogens += a.element == 1;
    }
    lines << QStringLiteral("Molecule name: %1").arg(m.name)
          << QStringLiteral("File: %1 (%2)").arg(m.path, m.format)
          << QStringLiteral("Atoms: %1, of which %2 hetero and %3 hydrogen")
                 .arg(m.atoms.size())
                 .arg(hetero)
                 .arg(hydrogens)
          << QStringLiteral("Bonds: %1").arg(m.bonds.size())
          << QStringLiteral("Groups: %1, of which %2 water").arg(m.residues.size()).arg(waters)
          << QStringLiteral("Chains: %1")
                 .arg(chains.isEmpty() ? QStringLiteral("none") : chains.join(QLatin1String(", ")))
          << QStringLiteral("Helices: %1, strands: %2, turns: %3")
                 .arg(runs[int(Structure::Helix)])
                 .arg(runs[int(Structure::Sheet)])
                 .arg(runs[int(Structure::Turn)])
          << QStringLiteral("Disulphide bonds: %1").arg(scene_.ssbonds.size())
          << QStringLiteral("Selected atoms: %1").arg(selectedCount());
    return lines.join(QLatin1Char('\n'));
  }
  // Chains in the order they first appear; a chain's waters and ligands often come last
  // in the file, apart from its polymer.
  QStringList chains;
  // The pointers lead into m.residues, which nothing changes during this call, so residues are
  // grouped without being copied.
  QHash<QString, std::vector<const Residue*>> byChain;
  for (const Residue& res : m.residues) {
    if (!byChain.contains(res.chain)) chains.append(res.chain);
    byChain[res.chain].push_back(&res);
  }
  for (const QString& chain : chains) {
    lines << QStringLiteral("Chain %1:")
                 .arg(chain.trimmed().isEmpty() ? QStringLiteral("(none)") : chain);
    // The key is sure to exist, since chains and byChain were filled together in the loop above.
    const std::vector<const Residue*>& residues = byChain[chain];
    // Ten residues go on a line, headed by the number of the first; a chain of 23 gives lines of
    // 10, 10 and 3. std::min stops the last line at the end of the chain.
    for (std::size_t k = 0; k < residues.size(); k += 10) {
      // Numbers are set to the right in five places and names to the left in three, so columns
      // line up; the padding left after the last name is cut off.
      QString line = QStringLiteral("%1 ").arg(residues[k]->number, 5);
      for (std::size_t j = k; j < std::min(residues.size(), k + 10); ++j)
        line += QStringLiteral(" %1").arg(residues[j]->name, -3);
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      lines << line;
    }
  }
  return lines.join(QLatin1Char('\n'));
}
// The argument is checked before the molecule, so a bad number is refused as such even when
// nothing is loaded. Without an argument numbering starts at 1.
CommandResult Interpreter::renumber(const Command& c) {
  const QStringList& words = c.words;
  int start = 1;
  if (words.size() > 1) {
    bool ok = false;
    start = words[1].toInt(&ok);
    if (!ok)
      return refuse(QStringLiteral("renumber"),
                    QStringLiteral("\"%1\" is not a whole number").arg(words[1]));
  }
  if (!scene_.loaded)
    return refuse(QStringLiteral("renumber"), QStringLiteral("no molecule is loaded"));
  int next = start;
  for (std::size_t r = 0; r < scene_.molecule.residues.size(); ++r) {
    Residue& res = scene_.molecule.residues[r];
    // Numbering starts afresh where the chain differs from the residue before. With start 5,
    // residues of chains A A A B B become 5 6 7 5 6.
    if (r > 0 && res.chain != scene_.molecule.residues[r - 1].chain) next = start;
    res.number = next++;
  }
  return done(QStringLiteral("Groups renumbered from %1 in each chain").arg(start));
}

}  // namespace vorlix
