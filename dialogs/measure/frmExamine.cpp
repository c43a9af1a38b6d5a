// SPDX-License-Identifier: BSD-3-Clause
#include "frmExamine.h"

#include "Geometry.h"
#include "dialogs/Controls.h"
#include "link/SharedState.h"
#include "link/ViewerLink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace measure {

namespace {

const QString kDist12 = QStringLiteral("Distance 1-2:");
const QString kDist23 = QStringLiteral("Distance 2-3:");
const QString kAngle = QStringLiteral("Angle 1-2-3:");

}  // namespace

frmExamine::frmExamine(vlink::SharedState& state, vlink::ViewerLink& ddeCoord, QWidget* parent)
    : KeptDialog(parent), state_(state), ddeCoord_(ddeCoord) {
  setObjectName(QStringLiteral("frmExamine"));
  setWindowTitle(QStringLiteral("Geometry Menu"));

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  for (int index = 0; index < 3; ++index) {
    const QString number = QString::number(index + 1);
    grid->addWidget(dialogs::label(this, QStringLiteral("labAtom") + number,
                                   QStringLiteral("Atom ") + number + QLatin1Char(':')),
                    index, 0);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtAtom_") + QString::number(index));
    box->setAccessibleName(QStringLiteral("Atom ") + number);
    // The boxes only show picks and choose slots: typing, pasting and dropping change nothing.
    box->setReadOnly(true);
    box->setMinimumWidth(180);
    box->installEventFilter(this);
    grid->addWidget(box, index, 1);
    txtAtom << box;
  }
  labDist12 = dialogs::label(this, QStringLiteral("labDist12"), kDist12);
  labDist23 = dialogs::label(this, QStringLiteral("labDist23"), kDist23);
  labAngle = dialogs::label(this, QStringLiteral("labAngle"), kAngle);
  int row = 3;
  for (QLabel* result : {labDist12, labDist23, labAngle}) {
    // Room for a value, so the dialog keeps its size as results come and go.
    result->setMinimumWidth(result->fontMetrics().horizontalAdvance(kAngle + " 180.00") + 8);
    result->setEnabled(false);
    grid->addWidget(result, row++, 0, 1, 2);
  }
  auto* cmdDone = dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&Ok"));
  cmdDone->setDefault(true);
  connect(cmdDone, &QPushButton::clicked, this, &frmExamine::cmdDone_Click);
  grid->addWidget(cmdDone, row, 0, 1, 2, Qt::AlignHCenter);
  setTabOrder(txtAtom[0], txtAtom[1]);
  setTabOrder(txtAtom[1], txtAtom[2]);
  setTabOrder(txtAtom[2], cmdDone);
}

void frmExamine::resetExamination() {
  state_.ExamineSlot = 0;
  for (int index = 0; index < 3; ++index) {
    txtAtom[index]->clear();
    state_.ExamineFilled[index] = false;
  }
  labDist12->setText(kDist12);
  labDist23->setText(kDist23);
  labAngle->setText(kAngle + QLatin1Char(' '));
  for (QLabel* result : {labDist12, labDist23, labAngle}) result->setEnabled(false);
  // Every opening starts with Atom 1's box, which holds slot 0.
  txtAtom[0]->setFocus();
}

void frmExamine::ExaminePick(const QString& pickText) {
  const int slot = state_.ExamineSlot;
  txtAtom[slot]->setText(pickText);
  state_.ExamineFilled[slot] = true;

  // A failed request leaves the link holding the previous atom's coordinates, and text
  // without two tabs holds none: either way the slot keeps the coordinates it had.
  if (ddeCoord_.request()) {
    QCoreApplication::processEvents();
    if (const auto coords = readPickXYZ(ddeCoord_.value())) state_.ExamineCoords[slot] = *coords;
  }
  showResults();
  focusSlot(slot < 2 ? slot + 1 : 2);
}

void frmExamine::showResults() {
  const auto& filled = state_.ExamineFilled;
  const auto& coords = state_.ExamineCoords;
  if (!filled[1]) {
    labDist12->setText(kDist12);
    labDist23->setText(kDist23);
    labAngle->setText(kAngle + QLatin1Char(' '));
    for (QLabel* result : {labDist12, labDist23, labAngle}) result->setEnabled(false);
    return;
  }
  labDist12->setText(filled[0] ? kDist12 + QLatin1Char(' ') + DistanceText(coords, 0, 1) : kDist12);
  labDist12->setEnabled(filled[0]);
  labDist23->setText(filled[2] ? kDist23 + QLatin1Char(' ') + DistanceText(coords, 1, 2) : kDist23);
  labDist23->setEnabled(filled[2]);
  const bool angle = filled[0] && filled[2];
  labAngle->setText(angle ? kAngle + QLatin1Char(' ') + AngleText(coords) : kAngle);
  labAngle->setEnabled(angle);
}

void frmExamine::focusSlot(int index) {
  txtAtom[index]->setFocus();
  // While the user picks in the viewer's window this dialog is not active, and its focus
  // events wait for its next activation; the slot follows the focus at once all the same.
  state_.ExamineSlot = qint16(index);
}

bool frmExamine::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const int index = txtAtom.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0) txtAtom_GotFocus(index);
  }
  return KeptDialog::eventFilter(watched, event);
}

void frmExamine::txtAtom_GotFocus(int index) { state_.ExamineSlot = qint16(index); }

void frmExamine::cmdDone_Click() {
  state_.PickExamineMode = false;
  hide();
}

void frmExamine::closeBox() { state_.PickExamineMode = false; }

}  // namespace measure
