// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/DBusTransport.h"
#include "platform/HelpOpener.h"
#include "platform/Platform.h"
#include "platform/ProgramStarter.h"
#include "platform/QtFileDialog.h"
#include "platform/ShutdownSignals.h"

#include <QStringList>
#include <QTimer>

#include <memory>

namespace mainwindow {
class frmMainMenu;
}

namespace app {

// The program as it runs for a user: the platform's real parts, the main window, and how the
// run ends (the window's end, or a shut-down signal, which closes the window). Needs a
// QApplication.
class Program {
 public:
  // Launches the viewer at once. The arguments go to the viewer, unchanged and in order; the
  // viewer and its manual lie in the program folder.
  Program(const QStringList& viewerArguments, const QString& programDir);
  ~Program();

  // Runs the start-up sequence; false after a start failure, once the start error is gone.
  bool start();
  // Shows the main window and runs the event loop until the program ends; the exit status.
  int exec();
  mainwindow::frmMainMenu& window() { return *window_; }

 private:
  platform::QtProgramStarter starter_;
  // The viewer is launched before anything else is made, so that its start runs beside the
  // front end's own; the start-up sequence then meets that start (ProgramStarter::start).
  bool launched_;
  // Only the viewer started here is spoken to.
  platform::DBusTransport transport_;
  platform::DesktopHelpOpener help_;
  platform::QtFileDialog files_;
  platform::Platform platform_;
  // Caught from the start on; one that comes during start-up is acted on once the window is
  // there.
  platform::ShutdownSignals shutdownSignals_;
  std::unique_ptr<mainwindow::frmMainMenu> window_;
  // Gives the memory that the allocator holds free back to the system every few seconds.
  QTimer releaseFreed_;
};

}  // namespace app
