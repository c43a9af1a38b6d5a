// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationMembers.h"
#include "dialogs/DialogSlot.h"

#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {
class frmSelect;
}  // namespace selection

namespace representation {

// What a drawing dialog works with: the viewer's channel, the shared values, and the Select
// dialog its Select... button opens.
struct DrawingContext {
  vlink::CommandChannel& channel;
  vlink::SharedState& state;
  dialogs::DialogSlot<selection::frmSelect>& selectDialog;
};

// The design of the six drawing dialogs: display or remove a representation, for the whole
// molecule or the selection, replacing the others or overlaid on them, at a size typed into the
// value box or the viewer's own. Nothing is sent before OK, which sends one command.
// Each of the six is a header of its own, frmWireframe.h to frmDots.h, that gives only its member
// and the name of its check procedure; all else that sets one apart is its member's row
// (RepresentationMembers.cpp).
class RepresentationDialog : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  // Builds the controls from the member's row and shows the shared overlay mode.
  RepresentationDialog(Member member, const DrawingContext& context, QWidget* parent);

 protected:
  // The member's own validation procedure, run by OK and Cancel.
  virtual void validateValue() = 0;
  dialogs::ValueBox& valueBox() { return *value_; }

 private:
  void Form_Load();
  void optDisplay_Click(int index);
  void automaticSizeToggled(bool ticked);
  void cmdDone_Click();
  void cmdCancel_Click();
  void cmdSelect_Click();

  Member member_;
  DrawingContext context_;

  QList<QRadioButton*> optDisplay;
  QCheckBox* chkOverlay = nullptr;
  QCheckBox* chkMolecule = nullptr;
  // chkDepthCue, chkVDWRadius or chkWidth; none in the Dots dialog.
  QCheckBox* automaticSize_ = nullptr;
  QLabel* valueLabel_ = nullptr;
  dialogs::ValueBox* value_ = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdSelect = nullptr;
};

}  // namespace representation
