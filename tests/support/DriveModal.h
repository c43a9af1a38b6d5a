// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <functional>

namespace testing {

// Runs `open`, which shows a modal window and returns once it is gone, and meanwhile `steps`
// on that window. The window is hidden after the steps in any case, so a failed check inside
// them cannot leave the run hanging. False when no modal window appeared.
[[nodiscard]] inline bool driveModal(const std::function<void()>& open,
                                     const std::function<void(QWidget*)>& steps) {
  bool shown = false;
  const auto watch = whenModalShown(
      [steps](QWidget* window) {
        steps(window);
        if (window->isVisible()) window->hide();
      },
      &shown);
  open();
  return shown;
}

// The control of that name in `window` itself, not in a dialog that it owns.
template <class Control = QWidget>
Control* control(QWidget* window, const QString& name) {
  for (auto* found : window->findChildren<Control*>(name))
    if (found->window() == window) return found;
  return nullptr;
}

// Clicks a button where a user would: on its face, near the left for check and option boxes,
// whose clickable part is only their mark and caption.
inline void click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Clicks the named button of a window; a missing button fails the test.
inline void clickOn(QWidget* window, const char* name) {
  auto* button = control<QAbstractButton>(window, QLatin1String(name));
  QVERIFY2(button, name);
  click(button);
}

// A double click as the window system delivers it: a click, then a second press that arrives
// as a press and a double click, then its release.
inline void doubleClick(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
  QTest::mousePress(widget, Qt::LeftButton);
  QTest::mouseDClick(widget, Qt::LeftButton);
  QTest::mouseRelease(widget, Qt::LeftButton);
}

}  // namespace testing
