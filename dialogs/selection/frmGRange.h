// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

class QCheckBox;
class QLineEdit;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {

// Adds the residues of one chain, of a range of residue numbers, or both, to the selection,
// or removes them. A ticked box beside a row lifts that row's constraint.
class frmGRange : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  frmGRange(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void txtChain_KeyPress(QChar key);
  void chkChain_Click(bool ticked);
  void chkStart_Click(bool ticked);
  void chkStop_Click(bool ticked);
  void txtStart_Change();
  void txtStop_Change();
  void CheckStartResidue();
  void CheckStopResidue();
  void cmdDone_Click();
  void cmdCancel_Click();

  vlink::CommandChannel& channel_;
  vlink::SharedState& state_;

  QLineEdit* txtChain = nullptr;
  QLineEdit* txtStart = nullptr;
  QLineEdit* txtStop = nullptr;
  QCheckBox* chkChain = nullptr;
  QCheckBox* chkStart = nullptr;
  QCheckBox* chkStop = nullptr;
};

}  // namespace selection
