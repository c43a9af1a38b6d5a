// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <QList>

class QCheckBox;
class QRadioButton;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace representation {

// Switches the viewer's slab plane on and off and chooses its slab mode. Every choice is sent
// at once; OK only hides the dialog. The plane itself is moved in the viewer's window.
class frmSlabbing : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  frmSlabbing(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent);

  // Turns on option `index`, as a click on it does. The option already on stays as it is and
  // sends nothing: its mode is the one in force.
  void turnOnMode(int index);

 private:
  void chkEnable_Click(bool ticked);
  void optSlabMode_Click(int index);
  void cmdDone_Click();

  vlink::CommandChannel& channel_;
  vlink::SharedState& state_;

  QCheckBox* chkEnable = nullptr;
  QList<QRadioButton*> optSlabMode;
};

}  // namespace representation
