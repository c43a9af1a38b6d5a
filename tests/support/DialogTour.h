// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing {

namespace detail {

inline QWidgetList shownWindows() {
  QWidgetList windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && !(widget->windowType() == Qt::Popup) &&
        widget->windowType() != Qt::ToolTip)
      windows << widget;
  return windows;
}

inline QWidget* windowNotIn(const QWidgetList& before) {
  for (QWidget* window : shownWindows())
    if (!before.contains(window)) return window;
  return nullptr;
}

}  // namespace detail

// Chooses a menu item as a user does: clicks each menu of `path` (items from the menu bar down)
// open, then the item. False when an item is not in its menu or a menu did not open.
inline bool clickThroughMenus(QMainWindow& window, const QList<QAction*>& path) {
  QWidget* container = window.menuBar();
  for (QAction* item : path) {
    const QRect place = container == window.menuBar()
                            ? window.menuBar()->actionGeometry(item)
                            : static_cast<QMenu*>(container)->actionGeometry(item);
    if (!place.isValid()) return false;
    QTest::mouseMove(container, place.center());
    QTest::mouseClick(container, Qt::LeftButton, {}, place.center());
    if (QMenu* menu = item->menu()) {
      if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return false;
      container = menu;
    }
  }
  return true;
}

// Runs `action`; a window that it shows is handed to `visit` while it is up (a modal one from
// inside its own run) and then closed by its close box, as a user would. False when no window
// appeared.
inline bool visitWindowShownBy(const std::function<void()>& action,
                               const std::function<void(QWidget*)>& visit) {
  const QWidgetList before = detail::shownWindows();
  bool seen = false;
  const auto handle = [&](QWidget* window) {
    seen = true;
    visit(window);
    if (window->isVisible()) window->close();
    if (window->isVisible()) window->hide();
  };
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* window = detail::windowNotIn(before)) {
      poll.stop();
      handle(window);
    }
  });
  poll.start(10);
  action();
  poll.stop();
  if (!seen)
    if (QWidget* window = detail::windowNotIn(before)) handle(window);
  return seen;
}

// The menu items whose dialog follows the choice of a file in the platform's file dialog.
inline const QStringList kDialogsAfterAFile{QStringLiteral("mnuExportImage_6")};

// Every dialog the user can reach from the main window: each menu item whose caption ends in
// "..." is chosen, and in each window that shows, each enabled button whose caption ends in
// "..." is pressed, to any depth. Items that show no window of the program (a file dialog,
// which the platform shows, or a command) are passed over, but for those of
// kDialogsAfterAFile when `chooseFile` is given: it readies the answer of the file dialog, and
// the dialog after it is visited. Each window is handed to `visit` once (a dialog that several
// items open, only the first time) and closed again; the object names of the windows are
// returned in the order visited.
inline QStringList visitEveryDialog(QMainWindow& window, const std::function<void(QWidget*)>& visit,
                                    const std::function<void()>& chooseFile = {}) {
  QStringList visited;
  std::function<void(QWidget*)> visitWithInner = [&](QWidget* dialog) {
    if (visited.contains(dialog->objectName())) return;
    visited << dialog->objectName();
    visit(dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->window() == dialog && button->isEnabled() && button->isVisible() &&
          button->text().endsWith(QLatin1String("...")))
        visitWindowShownBy([button] { button->click(); }, visitWithInner);
  };
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* item : menu->actions()) {
      if (item->menu())
        walk(item->menu());
      else if (item->isEnabled() && item->text().endsWith(QLatin1String("...")))
        visitWindowShownBy([item] { item->trigger(); }, visitWithInner);
      else if (item->isEnabled() && chooseFile && kDialogsAfterAFile.contains(item->objectName()))
        visitWindowShownBy(
            [&] {
              chooseFile();
              item->trigger();
            },
            visitWithInner);
    }
  };
  for (QAction* top : window.menuBar()->actions())
    if (top->menu()) {
      // Opening a menu runs its own steps (File greys its molecule items), as for a user.
      emit top->menu()->aboutToShow();
      walk(top->menu());
    }
  return visited;
}

}  // namespace testing
