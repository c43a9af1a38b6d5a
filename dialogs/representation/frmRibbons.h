// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for ribbons along the backbone; its check procedure CheckWidth
// validates the width box.
class frmRibbons final : public RepresentationDialog {
 public:
  frmRibbons(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Ribbons, context, parent) {
    setObjectName(QStringLiteral("frmRibbons"));
  }

 private:
  void CheckWidth() { valueBox().validate(); }
  void validateValue() override { CheckWidth(); }
};

}  // namespace representation
