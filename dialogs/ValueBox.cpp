// SPDX-License-Identifier: BSD-3-Clause
#include "ValueBox.h"

#include "link/NumText.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace dialogs {

// Couples a line edit with two painted arrow buttons and keeps the number in it within a rule's
// limits. Arrow clicks and double clicks go to step; Enter, where the rule asks for it, and a loss
// of focus that counts as leaving the box go to validate. Both read the text afresh through the
// rule's reader, so the text itself is the only store of the value. After that the text is kept,
// replaced by a clamped number or replaced by the fallback, and each of these outcomes emits
// settled once.
ArrowImage::ArrowImage(Direction direction, QWidget* parent)
    : QAbstractButton(parent), direction_(direction) {
  setFocusPolicy(Qt::NoFocus);
}

QSize ArrowImage::sizeHint() const { return {18, 18}; }

void ArrowImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton face;
  face.initFrom(this);
  face.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &face, &painter, this);
  // The arrow takes over the face's state and palette, so it is drawn pressed or disabled together
  // with it. At the 18 by 18 size hint, 4 pixels off each side leave 10 by 10 for the triangle.
  QStyleOption arrow = face;
  arrow.rect = rect().adjusted(4, 4, -4, -4);
  style()->drawPrimitive(
      direction_ == Direction::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
      &arrow, &painter, this);
}

void ArrowImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  // The first press of the pair has already clicked; the second press is the double click
  // alone, and its release must not click again.
  setDown(false);
  event->accept();
  emit doubleClicked();
}

ValueBox::ValueBox(QWidget* dialog, const ValueBoxNames& names, const QString& initialText,
                   const ValueRule& rule)
    : QObject(dialog),
      rule_(rule),
      box_(new QLineEdit(initialText, dialog)),
      up_(new ArrowImage(ArrowImage::Direction::Up, dialog)),
      down_(new ArrowImage(ArrowImage::Direction::Down, dialog)) {
  const QString what = QLatin1String(names.what);
  box_->setObjectName(QLatin1String(names.box));
  box_->setAccessibleName(what);
  up_->setObjectName(QLatin1String(names.up));
  up_->setAccessibleName(QStringLiteral("Increase ") + what);
  down_->setObjectName(QLatin1String(names.down));
  down_->setAccessibleName(QStringLiteral("Decrease ") + what);

  box_->installEventFilter(this);
  if (rule_.enterValidates) connect(box_, &QLineEdit::returnPressed, this, &ValueBox::validate);
  connect(up_, &ArrowImage::clicked, this, [this] { step(rule_.clickStep); });
  connect(down_, &ArrowImage::clicked, this, [this] { step(-rule_.clickStep); });
  // The pair's first press has already moved the value by clickStep, so with steps of 1 and 9 a
  // double click moves it by 10 in all, unless a limit stops it.
  if (rule_.doubleClickStep != 0) {
    connect(up_, &ArrowImage::doubleClicked, this, [this] { step(rule_.doubleClickStep); });
    connect(down_, &ArrowImage::doubleClicked, this, [this] { step(-rule_.doubleClickStep); });
  }
}

void ValueBox::validate() {
  const auto number = rule_.read(box_->text());
  if (!number) return useFallback();
  if (*number < rule_.low || *number > rule_.high) return setClamped(*number);
  // Within the limits the text stays as typed, blanks, sign and fraction included.
  emit settled(*number);
}

// The sum is taken in int although the reader gives a qint16, so 32767 plus 10 reaches the clamp
// as 32777 instead of wrapping. Typed text may lie outside the limits: with a high limit of 100,
// 500 stepped by -1 becomes 100, not 499.
void ValueBox::step(int delta) {
  const auto number = rule_.read(box_->text());
  if (!number) return useFallback();
  setClamped(*number + delta);
}

bool ValueBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::FocusOut) {
    // A context menu or another window taking over does not mean the user left the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) validate();
  }
  // The base returns false, so the line edit still handles the event itself after the validation.
  return QObject::eventFilter(watched, event);
}

void ValueBox::setClamped(int value) {
  // std::clamp needs low to be no greater than high; a rule must keep to that.
  const int kept = std::clamp(value, rule_.low, rule_.high);
  box_->setText(vlink::NumText(kept));
  emit settled(kept);
}

void ValueBox::useFallback() {
  box_->setText(rule_.fallback);
  emit settled(*rule_.read(rule_.fallback));
}

}  // namespace dialogs
