// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <functional>

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace view {

// Sets the viewer's centre of rotation: the whole molecule, the current selection, or the
// first atom picked in the viewer's window while the dialog is open (CentrePick).
class frmOrigin : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  // `openSelect` opens the Select dialog over this one.
  frmOrigin(vlink::CommandChannel& channel, vlink::SharedState& state,
            std::function<void(QWidget*)> openSelect, QWidget* parent);

 protected:
  void closeBox() override;

 private:
  void cmdAll_Click();
  void cmdCurrent_Click();
  void cmdSelect_Click();
  void cmdCancel_Click();

  vlink::CommandChannel& channel_;
  vlink::SharedState& state_;
  std::function<void(QWidget*)> openSelect_;
};

// The command that centres on the atom a pick names.
QString centreOnPickCommand(const QString& pick);

}  // namespace view
