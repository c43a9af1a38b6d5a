// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

class QCheckBox;
class QPushButton;

namespace vlink {
class CommandChannel;
}  // namespace vlink

namespace dialogs {
class ValueBox;
}  // namespace dialogs

namespace representation {

// The command OK sends: specular highlights on with their power, or off, then the ambient light.
QString renderCommand(bool highlights, const QString& specularText, const QString& ambientText);

// Sets the viewer's lighting: specular highlights and their power, and the ambient level.
// Nothing is sent before OK.
class frmRender : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  frmRender(vlink::CommandChannel& channel, QWidget* parent);

 private:
  void CheckSpecular();
  void CheckAmbient();
  void cmdDone_Click();
  void cmdCancel_Click();

  vlink::CommandChannel& channel_;

  QCheckBox* chkHighlight = nullptr;
  dialogs::ValueBox* specular_ = nullptr;
  dialogs::ValueBox* ambient_ = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;
};

}  // namespace representation
