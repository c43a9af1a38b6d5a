// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for atoms drawn as spheres; its check procedure CheckRadius
// validates the radius box.
class frmSpacefill final : public RepresentationDialog {
 public:
  frmSpacefill(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Spacefill, context, parent) {
    setObjectName(QStringLiteral("frmSpacefill"));
  }

 private:
  void CheckRadius() { valueBox().validate(); }
  void validateValue() override { CheckRadius(); }
};

}  // namespace representation
