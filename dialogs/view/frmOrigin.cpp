// SPDX-License-Identifier: BSD-3-Clause
#include "frmOrigin.h"

#include "dialogs/ApplyButtons.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

#include <QVBoxLayout>

namespace view {

namespace {

// Sends the command for a new centre of rotation and ends the wait for a pick. PickCentreMode is
// set by the code that opens the dialog; All, Current, Cancel and the close box each clear it
// here, so that a later pick is not taken as a centre. Select leaves it set, because the dialog
// stays open beneath the Select dialog.
const QString kCentreAll = QStringLiteral("[centre]");
const QString kCentreSelected = QStringLiteral("[centre selected]");

}  // namespace

// A pick of "42" gives "[centre 42]"; the text goes in unchanged.
QString centreOnPickCommand(const QString& pick) {
  return QStringLiteral("[centre ") + pick + QLatin1Char(']');
}

frmOrigin::frmOrigin(vlink::CommandChannel& channel, vlink::SharedState& state,
                     std::function<void(QWidget*)> openSelect, QWidget* parent)
    : KeptDialog(parent), channel_(channel), state_(state), openSelect_(std::move(openSelect)) {
  setObjectName(QStringLiteral("frmOrigin"));
  setWindowTitle(QStringLiteral("Origin"));
  auto* column = new QVBoxLayout(this);
  column->setSizeConstraint(QLayout::SetFixedSize);
  const dialogs::ApplyButtons buttons = dialogs::addApplyButtons(this, column);
  connect(buttons.cmdAll, &QPushButton::clicked, this, &frmOrigin::cmdAll_Click);
  connect(buttons.cmdCurrent, &QPushButton::clicked, this, &frmOrigin::cmdCurrent_Click);
  connect(buttons.cmdSelect, &QPushButton::clicked, this, &frmOrigin::cmdSelect_Click);
  connect(buttons.cmdCancel, &QPushButton::clicked, this, &frmOrigin::cmdCancel_Click);
}

// The mode is cleared before the command is sent and the dialog hidden, the same order as in
// CentrePick.
void frmOrigin::cmdAll_Click() {
  state_.PickCentreMode = false;
  channel_.SendCommand(kCentreAll);
  hide();
}

void frmOrigin::cmdCurrent_Click() {
  state_.PickCentreMode = false;
  channel_.SendCommand(kCentreSelected);
  hide();
}

// Picks change the selection while the Select dialog is open and centre again after it.
void frmOrigin::cmdSelect_Click() { openSelect_(this); }

void frmOrigin::cmdCancel_Click() {
  state_.PickCentreMode = false;
  hide();
}

// Clears the mode as Cancel does, but leaves the hiding to its caller.
void frmOrigin::closeBox() { state_.PickCentreMode = false; }

}  // namespace view
