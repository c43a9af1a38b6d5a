// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "FileDialog.h"

namespace platform {

// The platform's own open and save dialogs.
class QtFileDialog : public FileDialog {
 public:
  FileDialogResult choose(QWidget* parent, const FileDialogRequest& request) override;

 private:
  // The dialog itself, gone when it returns.
  static FileDialogResult ask(QWidget* parent, const FileDialogRequest& request);
};

}  // namespace platform
