// SPDX-License-Identifier: BSD-3-Clause
#include "frmPredef.h"

#include "SelectionCommands.h"

#include <array>

namespace selection {

namespace {

// Column by column from the top left; "Pyramidine" is the program's own word.
constexpr std::array<SetPicker::Set, 21> kSets{{{"Hydrophobic", "hydrophobic"},
                                                {"Polar", "polar"},
                                                {"Charged", "charged"},
                                                {"Neutral", "neutral"},
                                                {"Acidic", "acidic"},
                                                {"Basic", "basic"},
                                                {"Water", "water"},
                                                {"Alpha Helix", "helix"},
                                                {"Beta Sheet", "sheet"},
                                                {"Turn", "turn"},
                                                {"Aliphatic", "aliphatic"},
                                                {"Aromatic", "aromatic"},
                                                {"Cyclic", "cyclic"},
                                                {"Acyclic", "acyclic"},
                                                {"Large", "large"},
                                                {"Medium", "medium"},
                                                {"Small", "small"},
                                                {"Surface", "surface"},
                                                {"Buried", "buried"},
                                                {"Pyramidine", "pyramidine"},
                                                {"Purine", "purine"}}};

}  // namespace

// SetPicker builds the window; this class supplies the title, the table and a callback. The
// channel_ and state_ that the click handler uses are inherited from that base.
frmPredef::frmPredef(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent)
    : SetPicker(channel, state, QStringLiteral("Vormak Predefined Sets"), parent) {
  setObjectName(QStringLiteral("frmPredef"));
  // The callback's index is used as a position in kSets, so the order of the table decides which
  // word a button sends. The lambda holds this and must not be called once the dialog is gone.
  addSetButtons("cmdPredef", kSets, 3, Order::ColumnByColumn,
                [this](int index) { cmdPredef_Click(index); });
}

// Index 7, for example, finds the entry "Alpha Helix" and hands on the word "helix". The index
// must be 0 to 20, since operator[] on the array checks no range. Adding or removing is not
// decided here: the shared state goes along with the word.
void frmPredef::cmdPredef_Click(int index) {
  selection::ApplySetSelection(channel_, state_, QString::fromLatin1(kSets[index].word));
}

}  // namespace selection
