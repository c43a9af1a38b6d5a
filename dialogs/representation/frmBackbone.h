// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for the alpha-carbon trace; its check procedure CheckRadius
// validates the radius box.
class frmBackbone final : public RepresentationDialog {
 public:
  frmBackbone(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Backbone, context, parent) {
    setObjectName(QStringLiteral("frmBackbone"));
  }

 private:
  void CheckRadius() { valueBox().validate(); }
  void validateValue() override { CheckRadius(); }
};

}  // namespace representation
