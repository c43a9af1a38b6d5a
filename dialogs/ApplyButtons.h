// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QPushButton>

class QVBoxLayout;

namespace dialogs {

// The column of buttons that the colour and origin dialogs share, top to bottom: All (the
// default button), Current, Select... and Cancel, of equal width.
struct ApplyButtons {
  QPushButton* cmdAll;
  QPushButton* cmdCurrent;
  QPushButton* cmdSelect;
  QPushButton* cmdCancel;
};

// Adds the buttons of `dialog` to the bottom of `column`.
ApplyButtons addApplyButtons(QWidget* dialog, QVBoxLayout* column);

}  // namespace dialogs
