// SPDX-License-Identifier: BSD-3-Clause
// The viewer's selection language: parsing any text, and evaluating what parses on a molecule.
#include "FuzzInput.h"
#include "io/readers.h"
#include "model/selection.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vorlix::Molecule molecule = [] {
    vorlix::LoadResult loaded =
        vorlix::readMolecule(QStringLiteral("pdb"), QStringLiteral(VORLIX_FUZZ_MOLECULE));
    if (!loaded.molecule) std::abort();
    return std::move(*loaded.molecule);
  }();
  static const vorlix::AtomMask everything(molecule.atoms.size(), 1);

  QString error;
  const vorlix::Selection selection = vorlix::Selection::parse(fuzzing::textOf(data, size), &error);
  // Text that is not a selection is refused with a reason.
  if (selection.isValid() == !error.isEmpty()) std::abort();
  if (selection.isValid() && selection.evaluate(molecule, everything).size() != everything.size())
    std::abort();
  return 0;
}
