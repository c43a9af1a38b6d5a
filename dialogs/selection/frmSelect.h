// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <QList>

class QPushButton;
class QRadioButton;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {

struct SelectionDialogs;

// Edits the viewer's atom selection: each set button adds its set to the selection or
// removes it, following the include/exclude choice, and picks in the viewer's window do the
// same for an atom, its group or its chain. The viewer shows the selection in colour while
// the dialog is open.
class frmSelect : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  // Creating the dialog runs Form_Load.
  // The dialogs it opens are held apart from it, in `dialogs`.
  frmSelect(vlink::CommandChannel& channel, vlink::SharedState& state, SelectionDialogs& dialogs,
            QWidget* parent);

 protected:
  void closeBox() override;

 private:
  void Form_Load();
  void cmdSelect_Click(int index);
  void gpbInclude_Click(int index);
  void gpbPick_Click(int index);
  void cmdInvert_Click();
  void cmdDone_Click();
  void endSelectionDisplay();

  vlink::CommandChannel& channel_;
  vlink::SharedState& state_;

  QList<QRadioButton*> gpbInclude;
  QList<QRadioButton*> gpbPick;
  SelectionDialogs& dialogs_;
};

}  // namespace selection
