// SPDX-License-Identifier: BSD-3-Clause
#include "ViewDialogs.h"

#include "dialogs/selection/SelectionDialogs.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

namespace view {

namespace {

// Showing alone does not bring forward a dialog that is already open behind another window, so it
// is also raised and made active.
void showModeless(QDialog& dialog) {
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace

ViewDialogs::ViewDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                         platform::Transport& transport,
                         dialogs::DialogSlot<selection::frmSelect>& selectDialog, QWidget* owner)
    : channel(channel),
      state(state),
      selectDialog(selectDialog),
      originDialog([this, owner] {
        // This runs when the slot creates its dialog, after the constructor has returned. It holds
        // `this`, so the ViewDialogs object must stay where it was built. The constructor's
        // parameters hide the members of the same names, hence `this->`.
        return new frmOrigin(
            this->channel, this->state, [this](QWidget* opener) { openSelectDialog(opener); },
            owner);
      }),
      spinDialog([this, &transport, owner] {
        return new frmSpin(this->channel, this->state, transport, owner);
      }),
      rockDialog([this, &transport, owner] {
        return new frmRock(this->channel, this->state, transport, owner);
      }),
      pictureDialog([owner] { return new frmPictureSize(owner); }),
      windowSizeLink(transport) {
  windowSizeLink.setTopic(vlink::ViewerTopic);
  windowSizeLink.setItem(platform::dbus::kItemWindowSize);
}

void ViewDialogs::openSelectDialog(QWidget* opener) {
  selection::OpenSelectDialog(selectDialog, channel, state, opener);
}

void openOriginDialog(ViewDialogs& area, QWidget* opener) {
  // The mode is set in the callback because showModal returns only once the dialog is gone, too
  // late for any pick.
  area.originDialog.showModal(opener, [&](frmOrigin&) { area.state.PickCentreMode = true; });
}

void CentrePick(ViewDialogs& area, const QString& pick) {
  // The mode goes off before the command is sent, so it is already off while SendCommand waits for
  // the viewer's answer.
  area.state.PickCentreMode = false;
  area.channel.SendCommand(centreOnPickCommand(pick));
  // The exists() test comes first because get() would create a dialog just to hide it.
  if (area.originDialog.exists()) area.originDialog.get().hide();
}

void openSpinDialog(ViewDialogs& area) {
  area.rockDialog.get().hide();
  showModeless(area.spinDialog.get());
}

void openRockDialog(ViewDialogs& area) { showModeless(area.rockDialog.get()); }

std::optional<QString> askPictureSize(ViewDialogs& area, QWidget* opener) {
  // The window's size as the viewer tells it now; a viewer that does not tell it leaves the
  // dialog's sizes and their shape as they were.
  QSize window;
  vlink::ViewerLink& link = area.windowSizeLink;
  // The link is put in Manual mode once and stays there for later openings. request() has the new
  // value in place before it returns, so value() can be read straight after it.
  if ((link.mode() == vlink::LinkMode::Manual || link.setMode(vlink::LinkMode::Manual)) &&
      link.request()) {
    const QStringList sides = link.value().split(QLatin1Char('\t'));
    // "1024", a tab and "768" give a 1024 by 768 window. Any other number of parts leaves `window`
    // invalid, which setWindowSize ignores.
    if (sides.size() == 2) window = QSize(sides[0].toInt(), sides[1].toInt());
  }
  area.pictureDialog.showModal(opener, [&](frmPictureSize& d) { d.setWindowSize(window); });
  // A dialog that no longer exists counts as cancelled.
  if (!area.pictureDialog.exists()) return std::nullopt;
  return area.pictureDialog.get().chosen();
}

}  // namespace view
