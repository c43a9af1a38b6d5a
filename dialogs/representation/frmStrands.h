// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for strands along the backbone; its check procedure CheckWidth
// validates the width box.
class frmStrands final : public RepresentationDialog {
 public:
  frmStrands(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Strands, context, parent) {
    setObjectName(QStringLiteral("frmStrands"));
  }

 private:
  void CheckWidth() { valueBox().validate(); }
  void validateValue() override { CheckWidth(); }
};

}  // namespace representation
