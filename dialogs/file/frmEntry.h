// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vlink {
class CommandChannel;
}  // namespace vlink

namespace file {

// Opens an entry of the structure archive by its ID: the viewer downloads it in the
// background and shows it when it has come.
class frmEntry : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  frmEntry(vlink::CommandChannel& channel, QWidget* parent);

 private:
  void txtEntry_Change();
  void cmdOK_Click();
  void cmdCancel_Click();

  vlink::CommandChannel& channel_;
  QLineEdit* txtEntry = nullptr;
  QPushButton* cmdOK = nullptr;
};

// The command that fetches the entry `id`.
QString fetchCommand(const QString& id);
// The line that says where entries come from, for an address pattern with "{ID}" in it.
QString sourceLine(const QString& pattern);

}  // namespace file
