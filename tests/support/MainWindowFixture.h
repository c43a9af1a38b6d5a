// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "app/CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "support/DialogTour.h"
#include "support/DriveModal.h"
#include "support/PlatformDoubles.h"
#include "support/TestPeer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

namespace testing {

// The main window as the program creates it, on doubles of everything around it. The viewer
// starts without a molecule; loadMolecule() gives it one. Tests that use it link vorlix_app.
struct MainWindowFixture {
  TestPeer peer;
  FakeStarter starter;
  FakeHelp help;
  FakeFileDialog files;
  platform::Platform platform{peer, starter, help, files, QStringLiteral("/opt/vorlix-gui"), {}};
  std::unique_ptr<mainwindow::frmMainMenu> window;

  MainWindowFixture() {
    peer.items = {{QStringLiteral("Name"), QString()},
                  {QStringLiteral("Count"), QStringLiteral("0")},
                  {QStringLiteral("Pick"), QString()}};
  }

  // Runs the start-up sequence, then shows and activates the window.
  [[nodiscard]] bool start() {
    window = app::createMainWindow(platform);
    if (!window) return false;
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  // The viewer loads a molecule: its name changes and all of its atoms are selected.
  void loadMolecule(const QString& name, int atoms) {
    peer.items[QStringLiteral("Count")] = QString::number(atoms);
    peer.change(QStringLiteral("Name"), name);
  }

  template <class T = QAction>
  T* find(const QString& name) const {
    return window->findChild<T*>(name);
  }

  // The wire log from entry `from` on.
  QStringList logSince(qsizetype from) const { return peer.log.mid(from); }

  // Chooses a menu item as a user does: clicks each menu of the path open, then the item.
  // False when an item of the path is missing or a menu did not open.
  [[nodiscard]] bool choose(const QStringList& path) const {
    QList<QAction*> items;
    for (const QString& name : path) {
      QAction* item = find(name);
      if (!item) return false;
      items << item;
    }
    return clickThroughMenus(*window, items);
  }

  // Runs `steps` in the modal dialog that the menu item at `path` opens.
  [[nodiscard]] bool inDialogOf(const QStringList& path,
                                const std::function<void(QWidget*)>& steps) {
    return driveModal([&] { QVERIFY(choose(path)); }, steps);
  }

  // Closes every open menu with Escape, as a user would.
  void closeMenus() const {
    while (QWidget* popup = QApplication::activePopupWidget())
      QTest::keyClick(popup, Qt::Key_Escape);
  }
};

}  // namespace testing
