#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing {

// Runs `action` on the modal window once it is shown (the call that shows it does not
// return until the window is gone). `shown` tells whether it ever appeared; a window that
// never appears within the time-out leaves it false instead of hanging the test.
inline void whenModalShown(std::function<void(QWidget*)> action, bool* shown,
                           int timeoutMs = 5000) {
  *shown = false;
  auto* poll = new QTimer;
  auto deadline = QDeadlineTimer(timeoutMs);
  QObject::connect(poll, &QTimer::timeout, [poll, action, shown, deadline] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      poll->stop();
      poll->deleteLater();
      *shown = true;
      action(modal);
    } else if (deadline.hasExpired()) {
      poll->stop();
      poll->deleteLater();
    }
  });
  poll->start(10);
}

}  // namespace testing
