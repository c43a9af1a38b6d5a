#pragma once

#include "RepresentationDialog.h"

namespace representation {

// The drawing dialog for ribbons along the backbone.
class frmRibbons final : public RepresentationDialog {
 public:
  frmRibbons(const DrawingContext& context, QWidget* parent)
      : RepresentationDialog(Member::Ribbons, context, parent) {
    setObjectName(QStringLiteral("frmRibbons"));
  }

 private:
  // Validates the width box.
  void CheckWidth() { valueBox().validate(); }
  void validateValue() override { CheckWidth(); }
};

}  // namespace representation
