// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace platform {

// Shows a help document to the user.
class HelpOpener {
 public:
  virtual ~HelpOpener() = default;
  // False when no program could be asked to show it.
  virtual bool open(const QString& path) = 0;
};

// Opens the document with the desktop's default handler.
class DesktopHelpOpener : public HelpOpener {
 public:
  bool open(const QString& path) override;
};

}  // namespace platform
