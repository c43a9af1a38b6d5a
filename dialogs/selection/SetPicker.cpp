// SPDX-License-Identifier: BSD-3-Clause
#include "SetPicker.h"

#include "SelectionCommands.h"
#include "dialogs/Controls.h"

#include <QGridLayout>

namespace selection {

// Lays out a set picker as a grid of fixed size. The constructor leaves the grid empty; a derived
// class fills it with one call of addSetButtons. A set button only reports its index to the
// callback given there, so the derived class decides what is sent, while Invert and OK are handled
// here.
SetPicker::SetPicker(vlink::CommandChannel& channel, vlink::SharedState& state,
                     const QString& caption, QWidget* parent)
    : KeptDialog(parent), channel_(channel), state_(state) {
  setWindowTitle(caption);
  grid_ = new QGridLayout(this);
  grid_->setSizeConstraint(QLayout::SetFixedSize);
}

void SetPicker::addSetButtons(const char* arrayName, std::span<const Set> sets, int columns,
                              Order order, const std::function<void(int)>& click) {
  const int count = int(sets.size());
  // Rounds up so that a part-filled last row counts: 13 sets in 4 columns need (13 + 3) / 4 = 4
  // rows.
  const int rows = (count + columns - 1) / columns;
  QList<QWidget*> buttons;
  for (int index = 0; index < count; ++index) {
    auto* button = dialogs::commandButton(
        this, QStringLiteral("%1(%2)").arg(QLatin1String(arrayName)).arg(index),
        QString::fromLatin1(sets[index].caption));
    // The callback is copied into each connection, because the reference passed in need not live
    // until a click.
    connect(button, &QPushButton::clicked, this, [click, index] { click(index); });
    // With 12 sets in 3 columns there are 4 rows: index 5 goes to row 1, column 2 when filling by
    // rows, and to row 1, column 1 when filling by columns.
    if (order == Order::RowByRow)
      grid_->addWidget(button, index / columns, index % columns);
    else
      grid_->addWidget(button, index % rows, index / rows);
    buttons << button;
  }

  auto* cmdInvert =
      dialogs::commandButton(this, QStringLiteral("cmdInvert"), QStringLiteral(" Invert"));
  connect(cmdInvert, &QPushButton::clicked, this, &SetPicker::cmdInvert_Click);
  grid_->addWidget(cmdInvert, rows, 0);
  auto* cmdDone = dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK"));
  cmdDone->setDefault(true);
  connect(cmdDone, &QPushButton::clicked, this, &SetPicker::cmdDone_Click);
  grid_->addWidget(cmdDone, rows, columns - 1);
  dialogs::sameWidth(buttons << cmdInvert << cmdDone);
}

void SetPicker::cmdInvert_Click() { selection::invertSelection(channel_); }

void SetPicker::cmdDone_Click() { hide(); }

}  // namespace selection
