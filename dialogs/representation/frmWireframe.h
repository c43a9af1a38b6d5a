// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for bonds drawn as lines or sticks; its check procedure CheckRadius
// validates the radius box.
class frmWireframe final : public RepresentationDialog {
 public:
  frmWireframe(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Wireframe, context, parent) {
    setObjectName(QStringLiteral("frmWireframe"));
  }

 private:
  void CheckRadius() { valueBox().validate(); }
  void validateValue() override { CheckRadius(); }
};

}  // namespace representation
