// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "ReadNumber.h"

#include <QAbstractButton>
#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;

namespace dialogs {

// A small picture of a button face with a triangle that can be clicked and double-clicked.
// A double click delivers its first press as a click, then the double click. It never takes
// the keyboard focus, so stepping a value box leaves the focus in the box; a screen reader
// presses it as a button.
class ArrowImage : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Direction { Up, Down };
  ArrowImage(Direction direction, QWidget* parent);

  QSize sizeHint() const override;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Direction direction_;
};

// What a value box holds and how its arrows step it.
struct ValueRule {
  int low = 0;
  int high = 0;
  // Replaces text that cannot be read; it must itself read as a number.
  QString fallback;
  int clickStep = 0;
  // Added after a double click's own click step; 0: the double click adds nothing more.
  int doubleClickStep = 0;
  // Whether Enter typed in the box validates it (it also presses the default button).
  bool enterValidates = false;
  std::optional<qint16> (*read)(const QString& text) = readNumber;
};

// The names of a value box's controls, and what its number is, for screen readers: the
// arrows are "Increase <what>" and "Decrease <what>".
struct ValueBoxNames {
  const char* box;
  const char* up;
  const char* down;
  const char* what;
};

// A single-line text box holding a whole number, with an up-arrow and a down-arrow image. It
// is validated when it loses the focus (and on Enter where the rule says so): unreadable text
// becomes the fallback text, a number outside the limits the nearer limit, anything else stays
// as typed. The arrows add their step to the number read and clamp the sum. The controls are
// children of `dialog`, which places them.
class ValueBox : public QObject {
  Q_OBJECT
 public:
  ValueBox(QWidget* dialog, const ValueBoxNames& names, const QString& initialText,
           const ValueRule& rule);

  QLineEdit* box() const { return box_; }
  ArrowImage* up() const { return up_; }
  ArrowImage* down() const { return down_; }

  void validate();
  // An arrow step by `delta`. Text that cannot be read is replaced as validation replaces it,
  // and the step is not taken: there is no number to step from.
  void step(int delta);

 signals:
  // The box was validated or stepped and now holds this number.
  void settled(int value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setClamped(int value);
  void useFallback();

  ValueRule rule_;
  QLineEdit* box_;
  ArrowImage* up_;
  ArrowImage* down_;
};

}  // namespace dialogs
