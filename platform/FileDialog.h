// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

class QWidget;

namespace platform {

// What a file choice asks for. The filter list is "description|patterns|description|patterns...",
// patterns separated by ";"; the filter index counts the entries from 1.
struct FileDialogRequest {
  enum class Purpose { Read, Write };
  QString title;
  QString filter;
  int filterIndex = 1;
  Purpose purpose = Purpose::Read;
};

// The chosen path (empty when the user cancelled) and the filter entry in force at the end.
struct FileDialogResult {
  QString fileName;
  int filterIndex = 1;
};

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  virtual FileDialogResult choose(QWidget* parent, const FileDialogRequest& request) = 0;
};

}  // namespace platform
