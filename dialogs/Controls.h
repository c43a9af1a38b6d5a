#pragma once

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace dialogs {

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

// Gives every one of `widgets` the width the widest of them asks for, so that a block of
// buttons lines up whatever font the platform substitutes.
inline void sameWidth(const QList<QWidget*>& widgets) {
  int widest = 0;
  for (const QWidget* widget : widgets) widest = std::max(widest, widget->sizeHint().width());
  for (QWidget* widget : widgets) widget->setFixedWidth(widest);
}

}  // namespace dialogs
