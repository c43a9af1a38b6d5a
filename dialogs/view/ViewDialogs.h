// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "frmOrigin.h"
#include "frmPictureSize.h"
#include "frmRock.h"
#include "frmSpin.h"
#include "link/ViewerLink.h"

#include <optional>

class QWidget;

namespace platform {
class Transport;
}  // namespace platform

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {
class frmSelect;
}  // namespace selection

namespace view {

// The dialogs that move the molecule: the centre of rotation, and the two animations; and the
// size of the pictures taken of the view. The origin dialog opens the Select dialog held in
// `selectDialog`; the animation dialogs each keep a link of their own on the viewer's Status,
// hence the transport, which also carries the picture dialog's link on the window's size.
struct ViewDialogs {
  ViewDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
              platform::Transport& transport,
              dialogs::DialogSlot<selection::frmSelect>& selectDialog, QWidget* owner);

  // The Select dialog over `opener`, as the origin dialog's Select... opens it.
  void openSelectDialog(QWidget* opener);

  vlink::CommandChannel& channel;
  vlink::SharedState& state;
  dialogs::DialogSlot<selection::frmSelect>& selectDialog;
  dialogs::DialogSlot<frmOrigin> originDialog;
  dialogs::DialogSlot<frmSpin> spinDialog;
  dialogs::DialogSlot<frmRock> rockDialog;
  dialogs::DialogSlot<frmPictureSize> pictureDialog;
  vlink::ViewerLink windowSizeLink;
};

// Opens the origin dialog with picks turned over to it; returns once it is gone.
void openOriginDialog(ViewDialogs& area, QWidget* opener);

// A pick while the origin dialog waits for one: centres on the picked atom and ends the
// dialog. Only the first pick of an opening gets here, since this turns the pick mode off.
void CentrePick(ViewDialogs& area, const QString& pick);

// Shows the Spin dialog beside the main window. The Rock dialog is put out of sight first,
// created for that when it does not exist, and left running if it runs.
void openSpinDialog(ViewDialogs& area);
// Shows the Rock dialog beside the main window; the Spin dialog stays as it is.
void openRockDialog(ViewDialogs& area);

// Asks the size of a picture, starting from the viewer window's size on the first opening;
// returns the commands that set what was chosen, or nothing when the user cancelled.
std::optional<QString> askPictureSize(ViewDialogs& area, QWidget* opener);

}  // namespace view
