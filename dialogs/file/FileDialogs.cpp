// SPDX-License-Identifier: BSD-3-Clause
#include "FileDialogs.h"

namespace file {

// The lambda keeps a reference to the channel, so the channel must outlive this object; it runs
// only when a dialog is needed.
FileDialogs::FileDialogs(vlink::CommandChannel& channel, QWidget* owner)
    : entryDialog([&channel, owner] { return new frmEntry(channel, owner); }) {}

void openEntryDialog(FileDialogs& area, QWidget* opener) { area.entryDialog.showModal(opener); }

}  // namespace file
