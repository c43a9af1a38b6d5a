// SPDX-License-Identifier: BSD-3-Clause
#include "frmAType.h"

#include "SelectionCommands.h"

#include <array>

namespace selection {

namespace {

// Each element is sent by its number. The captions are the program's own, spelling included.
constexpr std::array<SetPicker::Set, 12> kElements{{{"Carbon", "6"},
                                                    {"Oxygen", "8"},
                                                    {"Nitrogen", "7"},
                                                    {"Hydrogen", "1"},
                                                    {"Sulphur", "16"},
                                                    {"Phosphrous", "15"},
                                                    {"Calcium", "20"},
                                                    {"Iron", "26"},
                                                    {"Magnesium", "12"},
                                                    {"Flourine", "9"},
                                                    {"Chlorine", "17"},
                                                    {"Bromine", "35"}}};

}  // namespace

// Offers twelve elements in three columns, filled along the rows, and sends a select command with
// the element number of the button clicked. The index is the only link between a button and its
// table entry, so a caption and its number must stay together in one entry.
frmAType::frmAType(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent)
    : SetPicker(channel, state, QStringLiteral("Select Element Type"), parent) {
  setObjectName(QStringLiteral("frmAType"));
  addSetButtons("cmdElement", kElements, 3, Order::RowByRow,
                [this](int index) { cmdElement_Click(index); });
}

void frmAType::cmdElement_Click(int index) {
  // Button 1, Oxygen, holds "8": include mode sends "[select selected or (elemno=8)]", exclude
  // mode "[select selected and (elemno<>8)]". The mode is read at the click, so changing it needs
  // no new picker.
  selection::ApplyElementSelection(channel_, state_, QString::fromLatin1(kElements[index].word));
}

}  // namespace selection
