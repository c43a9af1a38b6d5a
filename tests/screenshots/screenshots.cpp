// SPDX-License-Identifier: BSD-3-Clause
// Pictures of the main window and of every dialog the menus lead to, for the documentation:
// the real front end with the real viewer on the sample molecule, each window saved as
// <folder>/<window>.png at the scale the environment sets (QT_SCALE_FACTOR).
#include "app/CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusTransport.h"
#include "platform/ProgramStarter.h"
#include "support/DialogTour.h"
#include "support/PlatformDoubles.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget* window, const QDir& folder, const QString& name) {
  QTest::qWait(200);  // let the window settle and paint at its final size
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  if (window->grab().save(path)) return true;
  std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorlix_screenshots FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  platform::DBusTransport transport;
  platform::QtProgramStarter starter;
  // The file dialogs are the platform's, not the program's: they are answered by cancelling,
  // but for the items whose dialog follows the file's choice, whose dialog is then closed.
  testing::FakeHelp help;
  testing::FakeFileDialog files;
  platform::Platform platform{transport,
                              starter,
                              help,
                              files,
                              QStringLiteral(VORLIX_BIN_DIR),
                              {QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")}};
  const std::unique_ptr<mainwindow::frmMainMenu> window = app::createMainWindow(platform);
  if (!window) return 1;
  window->show();
  bool saved = save(window.get(), folder, QStringLiteral("frmMainMenu"));
  const QStringList visited = testing::visitEveryDialog(
      *window,
      [&](QWidget* dialog) { saved = save(dialog, folder, dialog->objectName()) && saved; },
      [&] {
        files.answers << platform::FileDialogResult{folder.filePath("unused.png"), 1};
      });
  std::printf("screenshots: main window and %lld dialogs in %s\n", qlonglong(visited.size()),
              qPrintable(folder.path()));
  window->SendCommand(QStringLiteral("[quit]"));
  return saved ? 0 : 1;
}
