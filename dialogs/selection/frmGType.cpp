// SPDX-License-Identifier: BSD-3-Clause
#include "frmGType.h"

#include "SelectionCommands.h"

#include <array>

namespace selection {

namespace {

// Row by row; the last row holds the four nucleotides.
constexpr std::array<SetPicker::Set, 24> kResidues{
    {{"ALA", "ala"}, {"ARG", "arg"}, {"ASN", "asn"}, {"ASP", "asp"}, {"CYS", "cys"}, {"GLU", "glu"},
     {"GLN", "gln"}, {"GLY", "gly"}, {"HIS", "his"}, {"ILE", "ile"}, {"LEU", "leu"}, {"LYS", "lys"},
     {"MET", "met"}, {"PHE", "phe"}, {"PRO", "pro"}, {"SER", "ser"}, {"THR", "thr"}, {"TRP", "trp"},
     {"TYR", "tyr"}, {"VAL", "val"}, {"A", "a"},     {"C", "c"},     {"G", "g"},     {"T", "t"}}};

}  // namespace

// Offers twenty amino acids and four nucleotides in four columns and sends a select command for
// the one clicked. The 24 entries make six rows, so the nucleotides, entries 20 to 23, fill the
// last one exactly; adding or removing an entry before them shifts that row.
frmGType::frmGType(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent)
    : SetPicker(channel, state, QStringLiteral("Select Residue Type"), parent) {
  setObjectName(QStringLiteral("frmGType"));
  addSetButtons("cmdAmino", kResidues, 4, Order::RowByRow,
                [this](int index) { cmdAmino_Click(index); });
}

void frmGType::cmdAmino_Click(int index) {
  // Button 7, GLY, sends "[select selected or gly]" in include mode and "[select selected and not
  // gly]" in exclude mode.
  selection::ApplySetSelection(channel_, state_, QString::fromLatin1(kResidues[index].word));
}

}  // namespace selection
