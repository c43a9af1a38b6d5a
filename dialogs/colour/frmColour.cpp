// SPDX-License-Identifier: BSD-3-Clause
#include "frmColour.h"

#include "dialogs/ApplyButtons.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

#include <QVBoxLayout>

namespace colour {

namespace {

// Turns the shared colour and the target word into a colour command, for the whole molecule or for
// the current selection. The four buttons lead to one handler each: two send a command and hide
// the dialog, one opens the Select dialog, and one only hides. Colour and target are read from the
// shared state at the click, so ColourTarget must be set before the user can press a button.
const QString kSelectAll = QStringLiteral("[select all]");

// The only blanks are the target's own.
QString colourCommand(const QString& target, const Rgb& colour) {
  // With the target " atoms " and 255,0,0 this gives "[colour atoms [255,0,0]]"; a target without
  // its blanks would run into the words around it.
  return QStringLiteral("[colour") + target + colourTriple(colour) + QLatin1Char(']');
}

constexpr int kSwatchSide = 32;

}  // namespace

frmColour::frmColour(vlink::CommandChannel& channel, vlink::SharedState& state,
                     std::function<void(QWidget*)> openSelect, QWidget* parent)
    : RgbEditor(state, QStringLiteral("Colour Menu"), QStringLiteral("labColour"), kSwatchSide,
                parent),
      channel_(channel),
      openSelect_(std::move(openSelect)) {
  setObjectName(QStringLiteral("frmColour"));

  auto* swatchRow = new QHBoxLayout;
  ownColumn_->addLayout(swatchRow);
  swatchRow->addWidget(labColourTitle);
  swatchRow->addWidget(swatch_);
  const dialogs::ApplyButtons buttons = dialogs::addApplyButtons(this, ownColumn_);
  ownColumn_->addStretch();
  connect(buttons.cmdAll, &QPushButton::clicked, this, &frmColour::cmdAll_Click);
  connect(buttons.cmdCurrent, &QPushButton::clicked, this, &frmColour::cmdCurrent_Click);
  connect(buttons.cmdSelect, &QPushButton::clicked, this, &frmColour::cmdSelect_Click);
  connect(buttons.cmdCancel, &QPushButton::clicked, this, &frmColour::cmdCancel_Click);
}

void frmColour::cmdAll_Click() {
  // Every atom is selected first, and stays so.
  channel_.SendCommand(kSelectAll + colourCommand(state_.ColourTarget, sharedColour(state_)));
  hide();
}

void frmColour::cmdCurrent_Click() {
  channel_.SendCommand(colourCommand(state_.ColourTarget, sharedColour(state_)));
  hide();
}

// The dialog is not hidden here, so the user can return to it and colour the new selection.
void frmColour::cmdSelect_Click() { openSelect_(this); }

// Nothing is sent, yet the edited colour stays in the shared state.
void frmColour::cmdCancel_Click() { hide(); }

}  // namespace colour
