// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

#include "io/crystalsymmetry.h"
#include "io/gemmiadapter.h"
#include "io/gemmistructure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace vorlix {

namespace {

namespace cif = gemmi::cif;

// The atom table's columns that the viewer reads; each auth_ item stands in for its label_
// twin and the other way round.
enum Column {
  Group,
  Id,
  TypeSymbol,
  AuthAtom,
  LabelAtom,
  AltId,
  AuthComp,
  LabelComp,
  AuthAsym,
  LabelAsym,
  AuthSeq,
  LabelSeq,
  InsCode,
  X,
  Y,
  Z,
  BIso,
  ModelNumber,
  ColumnCount
};
constexpr std::array<std::string_view, ColumnCount> kColumnTags = {
    "group_PDB",         "id",
    "type_symbol",       "auth_atom_id",
    "label_atom_id",     "label_alt_id",
    "auth_comp_id",      "label_comp_id",
    "auth_asym_id",      "label_asym_id",
    "auth_seq_id",       "label_seq_id",
    "pdbx_PDB_ins_code", "Cartn_x",
    "Cartn_y",           "Cartn_z",
    "B_iso_or_equiv",    "pdbx_PDB_model_num"};
constexpr std::string_view kAtomSite = "_atom_site.";

// A value as the file has it, quotes and text-field marks taken off; empty for '?' and '.'.
std::string_view unquoted(std::string_view v) {
  if (v.size() == 1 && (v[0] == '?' || v[0] == '.')) return {};
  if (v.size() >= 2 && (v[0] == '\'' || v[0] == '"')) return v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == ';') {
    v.remove_prefix(1);
    while (!v.empty() && (v.back() == ';' || v.back() == '\n' || v.back() == '\r'))
      v.remove_suffix(1);
  }
  return v;
}

// A number, with its standard uncertainty ("1.234(5)") left off; NaN when it is none.
double cifNumber(std::string_view v) {
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  double d = std::numeric_limits<double>::quiet_NaN();
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc()) return std::numeric_limits<double>::quiet_NaN();
  const std::string_view rest(end, std::size_t(v.data() + v.size() - end));
  if (!rest.empty() && rest.front() != '(') return std::numeric_limits<double>::quiet_NaN();
  return d;
}

int cifInteger(std::string_view v, int none) {
  int n = none;
  std::from_chars(v.data(), v.data() + v.size(), n);
  return n;
}

// Builds the molecule from the rows of the atom table as the parser meets them, so that the
// table is never held: position by position, one conformer of each.
class AtomTable {
 public:
  explicit AtomTable(Molecule& m) : conformers_(m) {}

  // Takes the first block's atom table, from the loop's tags.
  bool take(const cif::Loop& loop) {
    const std::vector<std::string>& tags = loop.tags;
    if (taken_ || tags.empty() ||
        std::string_view(tags.front()).substr(0, kAtomSite.size()) != kAtomSite ||
        loop.find_tag("_atom_site.Cartn_x") < 0)
      return false;
    column_.assign(tags.size(), -1);
    for (std::size_t t = 0; t < tags.size(); ++t)
      for (int c = 0; c < ColumnCount; ++c)
        if (std::string_view(tags[t]).substr(kAtomSite.size()) == kColumnTags[c]) column_[t] = c;
    const auto has = [this](Column c) {
      return std::find(column_.begin(), column_.end(), int(c)) != column_.end();
    };
    if (!has(X) || !has(Y) || !has(Z))
      throw ReadError{0, QStringLiteral("the atom table lacks Cartn_x, Cartn_y or Cartn_z")};
    if (!has(AuthAtom) && !has(LabelAtom) && !has(TypeSymbol))
      throw ReadError{0, QStringLiteral("the atom table names no atoms and no elements")};
    taken_ = true;
    return true;
  }
  bool taken() const { return taken_; }
  bool rowComplete() const { return next_ == 0; }

  // The next value of the table, which stands on `line`.
  void value(std::string_view text, int line) {
    if (next_ == 0) rowLine_ = line;
    const int c = column_[next_];
    if (c >= 0) row_[std::size_t(c)] = text;
    if (++next_ == column_.size()) {
      next_ = 0;
      takeRow();
      row_.fill({});
    }
  }

  void finish() { conformers_.finish(); }

 private:
  std::string_view get(Column c) const { return unquoted(row_[std::size_t(c)]); }
  std::string_view either(Column first, Column second) const {
    const std::string_view v = get(first);
    return v.empty() ? get(second) : v;
  }

  void takeRow() {
    const std::string_view model = get(ModelNumber);
    if (rows_++ == 0) model_ = model;
    if (model != model_) return;  // only the first model
    Atom atom;
    atom.serial = cifInteger(get(Id), 0);
    for (int k = 0; k < 3; ++k) {
      const std::string_view text = get(Column(X + k));
      const double v = cifNumber(text);
      (k == 0 ? atom.pos.x : k == 1 ? atom.pos.y : atom.pos.z) = v;
      if (withinReach(v)) continue;
      try {
        coordinate(v, rowLine_, QLatin1Char("xyz"[k]),
                   QString::fromLatin1(text.data(), qsizetype(text.size())));
      } catch (ReadError& e) {
        const std::string_view id = get(Id);
        e.what = QStringLiteral("atom %1: %2")
                     .arg(QString::fromLatin1(id.data(), qsizetype(id.size())), e.what);
        throw;
      }
    }
    const std::string_view symbol = get(TypeSymbol);
    std::string_view name = either(AuthAtom, LabelAtom);
    if (name.empty()) name = symbol;
    // A table without residues is one group, as the small-molecule formats have it.
    std::string_view residueName = either(AuthComp, LabelComp);
    if (residueName.empty()) residueName = "UNK";
    atom.element = symbol.empty() ? elementFromName(name, residueName) : elementOf(symbol);
    atom.bfactor = bFactor(cifNumber(get(BIso)));
    const std::string_view group = get(Group);
    atom.hetero = !group.empty() && (group[0] == 'H' || group[0] == 'h');

    const std::string_view alt = get(AltId), insertion = get(InsCode);
    conformers_.add(either(AuthAsym, LabelAsym), cifInteger(either(AuthSeq, LabelSeq), 1),
                    insertion.empty() ? '\0' : insertion[0], alt.empty() ? '\0' : alt[0],
                    residueName, name, std::move(atom));
  }

  static int elementOf(std::string_view symbol) {
    char text[3] = {symbol.size() > 0 ? symbol[0] : '\0', symbol.size() > 1 ? symbol[1] : '\0',
                    '\0'};
    return gemmi::Element(gemmi::find_element(text)).atomic_number();
  }

  // Without a type symbol: the letters of the name, where an ion is named as its residue
  // ("CL" in CL), else the first letter ("CA" in a protein is carbon).
  static int elementFromName(std::string_view name, std::string_view residueName) {
    std::size_t letters = 0;
    while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters])))
      ++letters;
    if (letters == 2 && name == residueName)
      if (const int e = elementOf(name.substr(0, 2))) return e;
    return letters > 0 ? elementOf(name.substr(0, 1)) : 0;
  }

  ConformerBuilder conformers_;
  std::vector<int> column_;  // our column of each of the loop's tags, or -1
  std::array<std::string_view, ColumnCount> row_{};
  std::size_t next_ = 0;  // the column of the next value
  int rowLine_ = 0;
  std::size_t rows_ = 0;
  std::string_view model_;
  bool taken_ = false;
};

}  // namespace

int readCif(Molecule& m, QByteArray data, const QString& path) {
  const std::string name = path.toStdString();
  // gemmi's parser fills the document with everything but the first block's mmCIF atom table,
  // whose values go to the table as they come.
  AtomTable table(m);
  cif::Document document;
  try {
    document = readCifStreamed(data.constData(), std::size_t(data.size()), name, table);
    // Nothing points into the file any more.
    data = QByteArray();
    if (document.blocks.empty()) throw ReadError{0, QStringLiteral("no data block")};
  } catch (const ReadError&) {
    throw;
  } catch (const std::exception& e) {
    throw cifError(e.what(), name);
  }
  cif::Block& block = document.blocks.front();
  if (!table.taken()) {
    // Each block of a small-molecule file holds a structure, perhaps after one of what they
    // share (an article's data_global): the first with atoms is read.
    int structures = 0;
    for (cif::Block& b : document.blocks)
      if (holdsCrystalSites(b) && structures++ == 0) readSmallMoleculeCif(m, b);
    return std::max(structures, 1);
  }
  const auto text = [&block](const char* tag) {
    const std::string* v = block.find_value(tag);
    return v ? QString::fromStdString(cif::as_string(*v)).trimmed() : QString();
  };
  m.name = text("_struct.title");
  if (m.name.isEmpty()) m.name = text("_entry.id");
  double cell[6];
  const char* const cellTags[6] = {"_cell.length_a",    "_cell.length_b",   "_cell.length_c",
                                   "_cell.angle_alpha", "_cell.angle_beta", "_cell.angle_gamma"};
  bool hasCell = true;
  for (int k = 0; k < 6; ++k) {
    const std::string* v = block.find_value(cellTags[k]);
    cell[k] = v ? cifNumber(unquoted(*v)) : std::numeric_limits<double>::quiet_NaN();
    hasCell = hasCell && cell[k] > 0;
  }
  if (hasCell) {
    gemmi::UnitCell unitCell;
    unitCell.set(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
    takeCell(m, unitCell);
  }
  takeCifSymmetry(m, block);
  try {
    markStructure(m, mmcifHelices(block), mmcifSheets(block), {});
  } catch (const std::exception& e) {
    throw ReadError{0, QStringLiteral("the helix and strand tables: %1").arg(e.what())};
  }
  addDistanceBonds(m);
  return 1;
}

}  // namespace vorlix
