// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mainwindow {

// The commands typed in this run, walked back and forth as in a shell. Nothing outlives the run.
// The newest kLimit are kept, so that a long run does not grow without end.
class CommandHistory {
 public:
  static constexpr qsizetype kLimit = 1000;

  // A command was entered: it becomes the newest, and any walk ends.
  void add(const QString& line);
  // One step back. The first step keeps `current` as the line being written, so that walking
  // forward past the newest command gives it back. Nothing when there is nothing older.
  std::optional<QString> older(const QString& current);
  // One step forward; nothing when no walk is under way.
  std::optional<QString> newer();

 private:
  QStringList lines_;
  qsizetype position_ = 0;  // lines_.size() while not walking
  QString draft_;
};

}  // namespace mainwindow
