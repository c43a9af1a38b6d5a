// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace platform {

// Shows a help document to the user.
class HelpOpener {
 public:
  virtual ~HelpOpener() = default;
  virtual void open(const QString& path) = 0;
};

// Opens the document with the desktop's default handler.
class DesktopHelpOpener : public HelpOpener {
 public:
  void open(const QString& path) override;
};

}  // namespace platform
