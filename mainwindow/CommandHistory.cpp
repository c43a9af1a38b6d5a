// SPDX-License-Identifier: BSD-3-Clause
#include "CommandHistory.h"

namespace mainwindow {

void CommandHistory::add(const QString& line) {
  lines_ << line;
  // The trim comes before position_ is set, so position_ equals the trimmed size: after the 1001st
  // line both are 1000.
  if (lines_.size() > kLimit) lines_.removeFirst();
  position_ = lines_.size();
  draft_.clear();
}

std::optional<QString> CommandHistory::older(const QString& current) {
  if (position_ == 0) return std::nullopt;
  if (position_ == lines_.size()) draft_ = current;
  return lines_[--position_];
}

std::optional<QString> CommandHistory::newer() {
  if (position_ >= lines_.size()) return std::nullopt;
  ++position_;
  // With three lines and position_ at 2, the step reaches 3 and the draft returns.
  return position_ == lines_.size() ? draft_ : lines_[position_];
}

}  // namespace mainwindow
