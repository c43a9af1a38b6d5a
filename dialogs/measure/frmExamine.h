// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <QList>

class QLabel;
class QLineEdit;

namespace vlink {
struct SharedState;
class ViewerLink;
}  // namespace vlink

namespace measure {

// Measures the distances 1-2 and 2-3 and the angle 1-2-3 between up to three atoms picked in
// the viewer's window. Each pick fills the slot of the focused atom box and moves the focus
// on to the next box.
class frmExamine : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  // `ddeCoord` is the main window's link on the picked atom's coordinates.
  frmExamine(vlink::SharedState& state, vlink::ViewerLink& ddeCoord, QWidget* parent);

  // The opening's steps: back to slot 0 with empty boxes and bare, greyed results.
  void resetExamination();
  // A picked atom, named by the viewer's pick text, goes into the current slot.
  void ExaminePick(const QString& pickText);

 protected:
  void closeBox() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void txtAtom_GotFocus(int index);
  void cmdDone_Click();
  void showResults();
  void focusSlot(int index);

  vlink::SharedState& state_;
  vlink::ViewerLink& ddeCoord_;

  QList<QLineEdit*> txtAtom;
  QLabel* labDist12 = nullptr;
  QLabel* labDist23 = nullptr;
  QLabel* labAngle = nullptr;
};

}  // namespace measure
