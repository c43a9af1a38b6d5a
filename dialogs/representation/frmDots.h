// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for the dot surface; its check procedure CheckDensity
// validates the density box.
class frmDots final : public RepresentationDialog {
 public:
  frmDots(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Dots, context, parent) {
    setObjectName(QStringLiteral("frmDots"));
  }

 private:
  void CheckDensity() { valueBox().validate(); }
  void validateValue() override { CheckDensity(); }
};

}  // namespace representation
