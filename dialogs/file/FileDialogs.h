// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "frmEntry.h"

class QWidget;

namespace vlink {
class CommandChannel;
}  // namespace vlink

namespace file {

// The File menu's dialogs of this program's own; the file choices go through the platform's
// file dialog instead.
struct FileDialogs {
  FileDialogs(vlink::CommandChannel& channel, QWidget* owner);

  dialogs::DialogSlot<frmEntry> entryDialog;
};

// Opens the entry dialog over `opener`; returns once it is gone.
void openEntryDialog(FileDialogs& area, QWidget* opener);

}  // namespace file
