// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testing {

// Runs `action` on the modal window once it is shown (the call that shows it does not
// return until the window is gone). `shown` tells whether it ever appeared; a window that
// never appears within the time-out leaves it false instead of hanging the test.
// The watch lasts as long as the returned object: keep it for the call that shows the window.
[[nodiscard]] inline std::unique_ptr<QTimer> whenModalShown(std::function<void(QWidget*)> action,
                                                            bool* shown, int timeoutMs = 5000) {
  *shown = false;
  auto poll = std::make_unique<QTimer>();
  QTimer* timer = poll.get();
  const QDeadlineTimer deadline(timeoutMs);
  QObject::connect(timer, &QTimer::timeout, [timer, action, shown, deadline] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      timer->stop();
      *shown = true;
      action(modal);
    } else if (deadline.hasExpired()) {
      timer->stop();
    }
  });
  poll->start(10);
  return poll;
}

}  // namespace testing
