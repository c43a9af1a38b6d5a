// SPDX-License-Identifier: BSD-3-Clause
#include "DialogSlot.h"

#include <QCloseEvent>
#include <QWindow>

namespace dialogs {

void KeptDialog::closeEvent(QCloseEvent* event) {
  closeBox();
  event->accept();
  emit closedByCloseBox();
}

void runModal(QDialog& dialog, QWidget* opener, const std::function<void()>& prime) {
  if (dialog.isVisible()) return;
  if (prime) prime();
  // A dialog's parent is fixed at its creation, but its opener may be another dialog; the
  // window manager keeps a dialog above the window it is transient for.
  if (opener) {
    if (QWindow* openerWindow = opener->window()->windowHandle()) {
      dialog.winId();
      dialog.windowHandle()->setTransientParent(openerWindow);
    }
  }
  dialog.exec();
}

}  // namespace dialogs
