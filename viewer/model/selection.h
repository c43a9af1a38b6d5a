// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorlix {

// One mark per atom of a molecule: selected or not.
using AtomMask = std::vector<char>;

struct SelectionNode;

// The longest chain name the language writes, as in "GLY12:A12" and "**A12".
constexpr int kLongestChain = 4;

// How deep parentheses and "not" may nest in one expression.
constexpr int kMaxSelectionNesting = 200;

// A parsed atom expression of the selection language, for example
// "selected and not (protein or **B)", "GLY12:A.CA" or "GLY12:A12.CA".
class Selection {
 public:
  // A selection, or the reason the text is not one (with the place of the fault).
  static Selection parse(const QString& text, QString* error);

  Selection();
  Selection(Selection&&) noexcept;
  Selection& operator=(Selection&&) noexcept;
  ~Selection();

  bool isValid() const { return root_ != nullptr; }
  // The atoms it matches, given the current selection for "selected".
  AtomMask evaluate(const Molecule& molecule, const AtomMask& selected) const;

 private:
  std::unique_ptr<SelectionNode> root_;
};

// The mean position of the atoms the mask holds, or of all atoms without one.
Vec3 centroid(const Molecule& molecule, const AtomMask* only);

}  // namespace vorlix
