// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <functional>
#include <span>

class QGridLayout;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {

// The shape the three set pickers share: an array of set buttons in a grid, and below it
// Invert on the left and OK on the right. OK only hides the picker; the Select dialog it was
// opened from stays open underneath.
class SetPicker : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  // A set button: its caption and what it sends (a set's word or an element's number).
  struct Set {
    const char* caption;
    const char* word;
  };

 protected:
  enum class Order { RowByRow, ColumnByColumn };

  SetPicker(vlink::CommandChannel& channel, vlink::SharedState& state, const QString& caption,
            QWidget* parent);

  // Makes the button array `arrayName`, one button per set, placed in index order along
  // `order` in a grid of `columns` columns, and the Invert and OK row below it.
  // A click on a set button calls `click` with its index.
  void addSetButtons(const char* arrayName, std::span<const Set> sets, int columns, Order order,
                     const std::function<void(int)>& click);

  vlink::CommandChannel& channel_;
  vlink::SharedState& state_;

 private:
  void cmdInvert_Click();
  void cmdDone_Click();

  QGridLayout* grid_ = nullptr;
};

}  // namespace selection
