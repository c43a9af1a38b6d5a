// SPDX-License-Identifier: BSD-3-Clause
#include "io/writers.h"

// Debian's gemmi-dev leaves out its bundled sprintf; the C library's one writes the same
// numbers as long as the numeric locale is "C" (see writePdb).
#define USE_STD_SNPRINTF
#define GEMMI_WRITE_IMPLEMENTATION
// gemmi's fixed-width records are cut to their columns on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
#include <gemmi/to_pdb.hpp>
#pragma GCC diagnostic pop

#include <QSaveFile>
#include <QTextStream>

#include <clocale>
#include <cmath>
#include <sstream>

namespace vorlix {

// The bytes go to a new file beside the old one, which takes its name once they are all
// written: a failed write leaves the old file as it was, and never half a file.
QString writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
  }
  return commitFile(file);
}

QString commitFile(QSaveFile& file) {
  // The last bytes wait in the file's buffer; a failure to write them shows only here, as
  // commit() would give the name to a short file.
  if (!file.flush() || !file.commit()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return QStringLiteral("%1: cannot be written: %2").arg(file.fileName(), error);
  }
  return {};
}

namespace {

// What the PDB format's columns hold: gemmi writes serial and residue numbers past five and four
// digits in hybrid-36, and chain names of two characters over columns 21 and 22.
constexpr int kLongestPdbChain = 2;
constexpr int kLongestResidueName = 3;
constexpr int kLongestAtomName = 4;
// The plain numbers end at 99999; two further ranges, each with 26 leading letters and four
// base-36 digits, take the top to 87440031.
constexpr int kMostAtoms = 100000 + 2 * 26 * 36 * 36 * 36 * 36 - 1;  // hybrid-36, five columns
constexpr int kLowestResidueNumber = -999;
// The same sum with three digits after the letter: 9999 + 2426112 = 2436111.
constexpr int kHighestResidueNumber = 10000 + 2 * 26 * 36 * 36 * 36 - 1;       // hybrid-36, four
constexpr double kLowestCoordinate = -999.999, kHighestCoordinate = 9999.999;  // 8.3
constexpr double kLowestB = -99.99, kHighestB = 999.99;                        // 6.2
// Three base-36 digits give 46656 values; 0 is not used as a name, which leaves 46655.
constexpr int kMostSheets = 36 * 36 * 36 - 1;                                  // named 1 to ZZZ

// Why the molecule cannot be written in the PDB format without changing it, or empty.
QString pdbMisfit(const Molecule& m) {
  // Checked first, which also keeps the int index of the atom loop below in range.
  if (m.atoms.size() > std::size_t(kMostAtoms))
    return QStringLiteral("%1 atoms are more than the format numbers (%2)")
        .arg(m.atoms.size())
        .arg(kMostAtoms);
  for (const Residue& r : m.residues) {
    if (r.chain.size() > kLongestPdbChain)
      return QStringLiteral("chain \"%1\" has %2 characters; the format holds at most %3")
          .arg(r.chain)
          .arg(r.chain.size())
          .arg(kLongestPdbChain);
    if (r.name.size() > kLongestResidueName)
      return QStringLiteral("residue name %1 has more than %2 characters")
          .arg(m.groupExpression(r))
          .arg(kLongestResidueName);
    if (r.number < kLowestResidueNumber || r.number > kHighestResidueNumber)
      return QStringLiteral("residue number %1 is outside %2 to %3")
          .arg(m.groupExpression(r))
          .arg(kLowestResidueNumber)
          .arg(kHighestResidueNumber);
  }
  // Written as a negated "inside" so that NaN, which fails both comparisons, counts as outside.
  const auto outside = [](double v, double lo, double hi) { return !(v >= lo && v <= hi); };
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    const Atom& a = m.atoms[i];
    if (a.name.size() > kLongestAtomName)
      return QStringLiteral("atom %1 has a name of more than %2 characters")
          .arg(m.atomExpression(i))
          .arg(kLongestAtomName);
    if (outside(a.pos.x, kLowestCoordinate, kHighestCoordinate) ||
        outside(a.pos.y, kLowestCoordinate, kHighestCoordinate) ||
        outside(a.pos.z, kLowestCoordinate, kHighestCoordinate))
      return QStringLiteral("atom %1 lies outside the coordinates %2 to %3")
          .arg(m.atomExpression(i))
          .arg(kLowestCoordinate)
          .arg(kHighestCoordinate);
    if (outside(a.bfactor, kLowestB, kHighestB))
      return QStringLiteral("atom %1 has a temperature factor outside %2 to %3")
          .arg(m.atomExpression(i))
          .arg(kLowestB)
          .arg(kHighestB);
  }
  return {};
}

// The n-th sheet's name, in base 36 within the record's three columns.
std::string sheetName(int n) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name;
  // Digits come out lowest first, so each goes in front: 35 gives "Z", 36 gives "10" and 46655
  // gives "ZZZ".
  do {
    name.insert(name.begin(), digits[n % 36]);
    n /= 36;
  } while (n > 0);
  return name;
}

// Chain, number and blank insertion code must match those writePdb gives the residue itself, or
// the helix and sheet records would point at nothing.
gemmi::AtomAddress addressOf(const Residue& r) {
  return gemmi::AtomAddress(r.chain.toStdString(), gemmi::SeqId(r.number, ' '),
                            r.name.toStdString(), "CA");
}

}  // namespace

// The file is opened only at the very end, so a molecule that does not fit, or an exception from
// gemmi, leaves an existing file as it was.
QString writePdb(const Molecule& molecule, const QString& path) {
  if (const QString misfit = pdbMisfit(molecule); !misfit.isEmpty())
    return QStringLiteral("%1: not written, the PDB format cannot hold it: %2").arg(path, misfit);
  gemmi::Structure st;
  st.name = molecule.name.toStdString();
  if (molecule.cell) {
    const UnitCell& c = *molecule.cell;
    st.cell.set(c.a, c.b, c.c, c.alpha, c.beta, c.gamma);
  }
  gemmi::Model model("1");
  for (const Residue& r : molecule.residues) {
    // Only the last chain is compared: residues in the order A, B, A make three chains, which
    // keeps the molecule's residue order.
    if (model.chains.empty() || model.chains.back().name != r.chain.toStdString())
      model.chains.emplace_back(r.chain.toStdString());
    gemmi::Residue res;
    res.name = r.name.toStdString();
    res.seqid = gemmi::SeqId(r.number, ' ');
    // The flag belongs to the whole residue: a single hetero atom turns all its atoms into HETATM
    // records.
    res.het_flag = 'A';
    for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i) {
      const Atom& a = molecule.atoms[i];
      if (a.hetero) res.het_flag = 'H';
      gemmi::Atom atom;
      atom.name = a.name.toStdString();
      atom.element = gemmi::Element(a.element);
      atom.pos = gemmi::Position(a.pos.x, a.pos.y, a.pos.z);
      atom.b_iso = a.bfactor;
      atom.occ = 1.0f;
      atom.serial = a.serial;
      res.atoms.push_back(atom);
    }
    model.chains.back().residues.push_back(std::move(res));
  }
  st.models.push_back(std::move(model));
  // Runs of helix and sheet residues become HELIX and SHEET records again.
  const auto& rs = molecule.residues;
  // Each pass takes the longest run [i, j] of one structure within one chain. Helix, Helix, Helix,
  // Sheet, Sheet from index 0 gives a helix of length 3 (i = 0, j = 2), then a strand from 3 to 4.
  // Runs of other structures are stepped over.
  for (std::size_t i = 0; i < rs.size();) {
    std::size_t j = i;
    while (j + 1 < rs.size() && rs[j + 1].structure == rs[i].structure &&
           rs[j + 1].chain == rs[i].chain)
      ++j;
    if (rs[i].structure == Structure::Helix) {
      gemmi::Helix h;
      h.start = addressOf(rs[i]);
      h.end = addressOf(rs[j]);
      h.pdb_helix_class = gemmi::Helix::RAlpha;
      h.length = int(j - i + 1);
      st.helices.push_back(h);
    } else if (rs[i].structure == Structure::Sheet) {
      // Tested before the name is made: sheet 46655 is still "ZZZ", and one more would need a
      // fourth column.
      if (st.sheets.size() >= std::size_t(kMostSheets))
        return QStringLiteral(
                   "%1: not written, the PDB format cannot hold it: more than %2 "
                   "strands")
            .arg(path)
            .arg(kMostSheets);
      // Each run becomes a sheet of its own with one strand, since the molecule's runs do not tell
      // which strands lie side by side.
      gemmi::Sheet sheet(sheetName(int(st.sheets.size()) + 1));
      gemmi::Sheet::Strand strand;
      strand.start = addressOf(rs[i]);
      strand.end = addressOf(rs[j]);
      // 0 marks the first strand of a sheet, which has no previous one to run parallel or
      // antiparallel to.
      strand.sense = 0;
      sheet.strands.push_back(strand);
      st.sheets.push_back(sheet);
    }
    i = j + 1;
  }
  std::ostringstream out;
  // The desktop's locale may write decimal commas, which no PDB reader takes.
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  QString failure;
  // The exception is caught here so that the locale, which holds for the whole process, is
  // restored on failure too.
  try {
    gemmi::write_pdb(st, out);
  } catch (const std::exception& e) {
    failure = QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()));
  }
  std::setlocale(LC_NUMERIC, numeric.c_str());
  if (!failure.isEmpty()) return failure;
  // gemmi writes no COMPND record; the name goes there, where readers look for it.
  QByteArray text = QByteArray::fromStdString(out.str());
  const QByteArray compound = "COMPND    MOLECULE: " + molecule.name.toLatin1() + ";\n";
  // A HEADER record must stay first, so the name goes after its line; without one it goes at the
  // very start.
  text.insert(text.startsWith("HEADER") ? text.indexOf('\n') + 1 : 0, compound);
  return writeFile(path, text);
}

QString writeAlchemy(const Molecule& molecule, const QString& path) {
  QString text;
  QTextStream out(&text);
  // The name is filled in last, so a "%1" inside it is not taken for a placeholder.
  out << QStringLiteral("%1 ATOMS, %2 BONDS, %3 CHARGES, %4\n")
             .arg(molecule.atoms.size(), 5)
             .arg(molecule.bonds.size(), 5)
             .arg(0, 5)
             .arg(molecule.name);
  for (std::size_t i = 0; i < molecule.atoms.size(); ++i) {
    const Atom& a = molecule.atoms[i];
    // Widths are minimums: a longer number such as -1234.5678 widens its line and is not cut.
    // Atoms are numbered by position from 1, not by their serial, because the bond lines refer to
    // these numbers.
    out << QStringLiteral("%1 %2 %3 %4 %5     0.0000\n")
               .arg(i + 1, 5)
               .arg(elementSymbol(a.element).toUpper(), -4)
               .arg(a.pos.x, 8, 'f', 4)
               .arg(a.pos.y, 8, 'f', 4)
               .arg(a.pos.z, 8, 'f', 4);
  }
  // Bond ends are stored as indices from 0, hence the + 1: a bond between atoms 0 and 4 is written
  // as 1 and 5.
  for (std::size_t i = 0; i < molecule.bonds.size(); ++i)
    out << QStringLiteral("%1 %2 %3  SINGLE\n")
               .arg(i + 1, 5)
               .arg(molecule.bonds[i].a + 1, 5)
               .arg(molecule.bonds[i].b + 1, 5);
  out.flush();
  return writeFile(path, text.toUtf8());
}

}  // namespace vorlix
