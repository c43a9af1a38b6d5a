// SPDX-License-Identifier: BSD-3-Clause
#include "io/crystalsymmetry.h"

#include "io/readhelpers.h"

#include <gemmi/symmetry.hpp>

#include <stdexcept>

namespace vorlix {

namespace {

namespace cif = gemmi::cif;

// gemmi stores rotation and shift as integers in units of 1/DEN, which is 24. The casts to double
// must come before the division: the shift of "1/2+y" is stored as 12 and becomes 12 / 24 = 0.5,
// where integer division would give 0.
SymmetryOperator operatorOf(const gemmi::Op& op) {
  SymmetryOperator s;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.rotation[i][j] = double(op.rot[i][j]) / gemmi::Op::DEN;
  s.shift = {double(op.tran[0]) / gemmi::Op::DEN, double(op.tran[1]) / gemmi::Op::DEN,
             double(op.tran[2]) / gemmi::Op::DEN};
  return s;
}

// order() counts the centring translations too and get_op(n) combines them in, so a C-centred
// group with two basic operators adds four.
void takeGroup(Molecule& m, const gemmi::GroupOps& group) {
  for (int n = 0; n < group.order(); ++n) m.symmetry.push_back(operatorOf(group.get_op(n)));
}

// The values of the first of the tags that the block holds, unquoted; empty when it holds none.
std::vector<std::string> values(cif::Block& block, std::initializer_list<const char*> tags) {
  std::vector<std::string> found;
  // A tag with nothing but "?" or "." counts as absent and the next one is tried. Stopping at the
  // first that gives something keeps operators listed under two tags from being taken twice.
  for (const char* tag : tags) {
    const cif::Column column = block.find_values(tag);
    for (const std::string& v : column)
      if (!cif::is_null(v)) found.push_back(cif::as_string(v));
    if (!found.empty()) break;
  }
  return found;
}

}  // namespace

void takeSymmetry(Molecule& m, const std::vector<std::string>& operators,
                  const std::string& hermannMauguin, const std::string& hall) {
  m.symmetry.clear();
  for (const std::string& text : operators) {
    try {
      m.symmetry.push_back(operatorOf(gemmi::parse_triplet(text)));
    } catch (const std::exception& e) {
      throw ReadError{0, QStringLiteral("the symmetry operator \"%1\" cannot be read: %2")
                             .arg(QString::fromStdString(text), QString::fromStdString(e.what()))};
    }
  }
  if (!m.symmetry.empty()) return;
  // Names such as "R 3" fit both hexagonal and rhombohedral axes and gemmi chooses by these
  // angles, so the cell must be set before this runs, as readPdb does.
  const double alpha = m.cell ? m.cell->alpha : 0, gamma = m.cell ? m.cell->gamma : 0;
  if (!hermannMauguin.empty())
    if (const gemmi::SpaceGroup* group =
            gemmi::find_spacegroup_by_name(hermannMauguin, alpha, gamma)) {
      takeGroup(m, group->operations());
      return;
    }
  // A Hermann-Mauguin name that gemmi's table lacks also ends up here, so the Hall symbol still
  // gets its turn.
  if (hall.empty()) return;
  try {
    takeGroup(m, gemmi::symops_from_hall(hall.c_str()));
  } catch (const std::exception& e) {
    throw ReadError{0, QStringLiteral("the Hall symbol \"%1\" cannot be read: %2")
                           .arg(QString::fromStdString(hall), QString::fromStdString(e.what()))};
  }
}

void takeCifSymmetry(Molecule& m, cif::Block& block) {
  const std::vector<std::string> hm =
      values(block, {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M",
                     "_space_group.name_H-M_alt", "_symmetry.space_group_name_H-M"});
  const std::vector<std::string> hall =
      values(block, {"_space_group_name_Hall", "_symmetry_space_group_name_Hall",
                     "_space_group.name_Hall", "_symmetry.space_group_name_Hall"});
  takeSymmetry(m,
               values(block, {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz",
                              "_space_group_symop.operation_xyz", "_symmetry_equiv.pos_as_xyz"}),
               hm.empty() ? std::string() : hm.front(),
               hall.empty() ? std::string() : hall.front());
}

}  // namespace vorlix
