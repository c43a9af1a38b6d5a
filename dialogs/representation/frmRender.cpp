// SPDX-License-Identifier: BSD-3-Clause
#include "frmRender.h"

#include "LabelledValueBox.h"
#include "dialogs/Controls.h"
#include "dialogs/Twips.h"
#include "dialogs/ValueBox.h"
#include "link/CommandChannel.h"

#include <QLineEdit>

namespace representation {

namespace {

// This prefix and kAmbient stop before the number; renderCommand appends the value and the closing
// bracket.
const QString kSpecularOn = QStringLiteral("[set specular on][set specpower ");
const QString kSpecularOff = QStringLiteral("[set specular off]");
const QString kAmbient = QStringLiteral("[set ambient ");

// A double click on the specular arrows adds nothing to its first press's click; on the ambient
// arrows it adds 9 more.
const dialogs::ValueRule kSpecularRule{1, 100, QStringLiteral("8"), 1, 0, true};
// Ambient may go down to 0, while the specular value stops at 1. A double click moves it by 1 and
// then 9, so 40 becomes 50.
const dialogs::ValueRule kAmbientRule{0, 100, QStringLiteral("40"), 1, 9, true};

}  // namespace

// With highlights, "8" and "40" give "[set specular on][set specpower 8][set ambient 40]"; without
// them the result is "[set specular off][set ambient 40]" and the specular text is dropped. The
// texts are inserted unchecked, so callers validate them first.
QString renderCommand(bool highlights, const QString& specularText, const QString& ambientText) {
  const QString specular =
      highlights ? kSpecularOn + specularText + QLatin1Char(']') : kSpecularOff;
  return specular + kAmbient + ambientText + QLatin1Char(']');
}

frmRender::frmRender(vlink::CommandChannel& channel, QWidget* parent)
    : KeptDialog(parent), channel_(channel) {
  setObjectName(QStringLiteral("frmRender"));
  setWindowTitle(QStringLiteral("Rendering Menu"));
  setFont(dialogs::dialogFont());
  setFixedSize(dialogs::twips(0, 0, 4110, 2010).size());

  chkHighlight = dialogs::placedWhole(dialogs::checkBox(this, QStringLiteral("chkHighlight"),
                                                        QStringLiteral("Specular Highlights")),
                                      dialogs::twips(180, 180, 2175, 255));
  // The starting text equals the fallback in kSpecularRule, and the ambient box does the same with
  // 40; change both places together.
  specular_ = new dialogs::ValueBox(
      this, {"txtSpecular", "imgSpecUp", "imgSpecDown", "Specular Coefficient"},
      QStringLiteral("8"), kSpecularRule);
  // The top given is the box's own; its label goes 240 twips higher, at 600, clear of the check
  // box that ends at 435.
  placeLabelledValueBox(this, "labSpecular", "Specular Coefficient:", *specular_, 180, 840);
  ambient_ =
      new dialogs::ValueBox(this, {"txtAmbient", "imgAmbiUp", "imgAmbiDown", "Ambient Lighting"},
                            QStringLiteral("40"), kAmbientRule);
  placeLabelledValueBox(this, "labAmbient", "Ambient Lighting:", *ambient_, 180, 1560);

  cmdDone = dialogs::placed(
      dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK")),
      dialogs::twips(2640, 180, 1275, 375));
  cmdDone->setDefault(true);
  cmdCancel = dialogs::placed(
      dialogs::commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")),
      dialogs::twips(2640, 660, 1275, 375));
  connect(cmdDone, &QPushButton::clicked, this, &frmRender::cmdDone_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRender::cmdCancel_Click);
}

void frmRender::CheckSpecular() { specular_->validate(); }
void frmRender::CheckAmbient() { ambient_->validate(); }

// Both boxes are validated before either text is read, so the command carries the checked values.
// The specular box is included even when highlights are off and its value is not sent.
void frmRender::cmdDone_Click() {
  CheckSpecular();
  CheckAmbient();
  channel_.SendCommand(
      renderCommand(chkHighlight->isChecked(), specular_->box()->text(), ambient_->box()->text()));
  hide();
}

// Validates as OK does, so the boxes are left with checked text, but sends nothing. The highlight
// tick and the values are not put back to what they were.
void frmRender::cmdCancel_Click() {
  CheckSpecular();
  CheckAmbient();
  hide();
}

}  // namespace representation
