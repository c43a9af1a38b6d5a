// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mainwindow {

// Tab completion on the command line: the word before the cursor is completed from the words
// of the viewer's command language that the menus and dialogs send. When several words fit,
// the first Tab goes as far as they agree and each further Tab offers the next one in turn.
// It keeps nothing beyond the run.
class CommandCompletion {
 public:
  struct Line {
    QString text;
    int cursor = 0;
    friend bool operator==(const Line&, const Line&) = default;
  };

  // The line after one Tab; nothing when no word fits the one before the cursor.
  std::optional<Line> complete(const Line& line);

 private:
  // The walk through the words that fit, while the line is the one the last Tab left.
  Line offered_;
  QStringList fitting_;
  qsizetype next_ = 0;
  int wordStart_ = 0;
};

}  // namespace mainwindow
