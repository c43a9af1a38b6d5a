// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Platform.h"

#include <memory>

namespace mainwindow {
class frmMainMenu;
}  // namespace mainwindow

namespace app {

// Creates the main window and runs its start-up sequence. On a start failure the start
// error is shown and nothing is returned; the window is then never shown.
std::unique_ptr<mainwindow::frmMainMenu> createMainWindow(platform::Platform& platform);

// The one message box of the program.
void showStartError();
}  // namespace app
