// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace dialogs {

// The font the dialogs' places and sizes are made for; where Arial is missing the platform
// substitutes a face of the same metrics, so captions fit their places.
inline QFont dialogFont() {
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(9.75);
  return arial;
}

// A command button of `parent` under the control name that tests and accessibility use.
inline QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// A label of `parent` under its control name.
inline QLabel* label(QWidget* parent, const QString& name, const QString& text,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(alignment);
  return label;
}

// A check box of `parent` under its control name.
inline QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// A horizontal scroll bar of `parent` from `low` to `high`, stepped by one, under its control name
// and the name a screen reader gives it. Right and Up raise the value, as on a slider (a scroll
// bar's keys run the other way by default); Tab reaches it, so the keys serve.
inline QScrollBar* valueBar(QWidget* parent, const QString& name, const QString& accessibleName,
                            int low, int high, int pageStep) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setAccessibleName(accessibleName);
  bar->setRange(low, high);
  bar->setSingleStep(1);
  bar->setPageStep(pageStep);
  bar->setInvertedControls(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

// Option `index` of the option group `group`, named "<group>_<index>". Options with the same
// parent form one group.
inline QRadioButton* optionButton(QWidget* parent, const QString& group, int index,
                                  const QString& caption) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(group + QLatin1Char('_') + QString::number(index));
  return option;
}

// Puts a check box or option at `place`, widened to show its whole caption where the font the
// platform substitutes runs wider than the one the layout is made for.
template <class Control>
Control* placedWhole(Control* control, QRect place) {
  place.setWidth(std::max(place.width(), control->sizeHint().width()));
  control->setGeometry(place);
  return control;
}

// Gives every one of `widgets` the width the widest of them asks for, so that a block of
// buttons lines up whatever font the platform substitutes.
inline void sameWidth(const QList<QWidget*>& widgets) {
  int widest = 0;
  for (const QWidget* widget : widgets) widest = std::max(widest, widget->sizeHint().width());
  for (QWidget* widget : widgets) widget->setFixedWidth(widest);
}

// Tab visits `widgets` in this order; a dialog whose controls are not made in the order they
// are seen gives them the order of the page, top to bottom and left to right.
inline void tabOrder(const QList<QWidget*>& widgets) {
  for (qsizetype index = 1; index < widgets.size(); ++index)
    QWidget::setTabOrder(widgets[index - 1], widgets[index]);
}

}  // namespace dialogs
