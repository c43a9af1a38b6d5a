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

#include <QFile>
#include <QTextStream>

#include <clocale>
#include <cmath>
#include <sstream>

namespace vorlix {

QString writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
  return {};
}

namespace {

gemmi::AtomAddress addressOf(const Residue& r) {
  return gemmi::AtomAddress(r.chain.toStdString(), gemmi::SeqId(r.number, ' '),
                            r.name.toStdString(), "CA");
}

}  // namespace

QString writePdb(const Molecule& molecule, const QString& path) {
  gemmi::Structure st;
  st.name = molecule.name.toStdString();
  if (molecule.cell) {
    const UnitCell& c = *molecule.cell;
    st.cell.set(c.a, c.b, c.c, c.alpha, c.beta, c.gamma);
  }
  gemmi::Model model("1");
  for (const Residue& r : molecule.residues) {
    if (model.chains.empty() || model.chains.back().name != r.chain.toStdString())
      model.chains.emplace_back(r.chain.toStdString());
    gemmi::Residue res;
    res.name = r.name.toStdString();
    res.seqid = gemmi::SeqId(r.number, ' ');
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
      gemmi::Sheet sheet(QStringLiteral("S%1").arg(st.sheets.size() + 1).toStdString());
      gemmi::Sheet::Strand strand;
      strand.start = addressOf(rs[i]);
      strand.end = addressOf(rs[j]);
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
  text.insert(text.startsWith("HEADER") ? text.indexOf('\n') + 1 : 0, compound);
  return writeFile(path, text);
}

QString writeAlchemy(const Molecule& molecule, const QString& path) {
  QString text;
  QTextStream out(&text);
  out << QStringLiteral("%1 ATOMS, %2 BONDS, %3 CHARGES, %4\n")
             .arg(molecule.atoms.size(), 5)
             .arg(molecule.bonds.size(), 5)
             .arg(0, 5)
             .arg(molecule.name);
  for (std::size_t i = 0; i < molecule.atoms.size(); ++i) {
    const Atom& a = molecule.atoms[i];
    out << QStringLiteral("%1 %2 %3 %4 %5     0.0000\n")
               .arg(i + 1, 5)
               .arg(elementSymbol(a.element).toUpper(), -4)
               .arg(a.pos.x, 8, 'f', 4)
               .arg(a.pos.y, 8, 'f', 4)
               .arg(a.pos.z, 8, 'f', 4);
  }
  for (std::size_t i = 0; i < molecule.bonds.size(); ++i)
    out << QStringLiteral("%1 %2 %3  SINGLE\n")
               .arg(i + 1, 5)
               .arg(molecule.bonds[i].a + 1, 5)
               .arg(molecule.bonds[i].b + 1, 5);
  out.flush();
  return writeFile(path, text.toUtf8());
}

}  // namespace vorlix
