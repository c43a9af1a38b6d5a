// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>

#include <array>

class QVBoxLayout;
class QScrollBar;

namespace vlink {
struct SharedState;
}  // namespace vlink

namespace colour {

struct Rgb {
  qint16 red;
  qint16 green;
  qint16 blue;
};

// The fixed palette, four swatches a row from the top left.
extern const std::array<Rgb, 20> kPalette;

// How a colour is read out to the user: "Red 255, Green 0, Blue 0".
QString colourName(const Rgb& colour);

// A colour as the viewer's commands take it: "[255,0,0]".
QString colourTriple(const Rgb& colour);

// The program's current colour.
Rgb sharedColour(const vlink::SharedState& state);

// The swatch of the current colour: a square of one colour with a single-line border,
// named for screen readers by its colour.
class Swatch : public QLabel {
  Q_OBJECT
 public:
  Swatch(const QString& name, int side, QWidget* parent);
  void fill(const Rgb& colour);
};

// A palette swatch: drawn like the swatch of the current colour, but it can be clicked, and
// a screen reader presses it as a button. It takes no keyboard focus (the bars set any
// colour from the keyboard); the second click of a double click only sets the same colour
// again.
class PaletteSwatch : public QAbstractButton {
  Q_OBJECT
 public:
  PaletteSwatch(const QString& name, const Rgb& colour, int side, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// What the colour and background dialogs share: the palette, the three component bars with
// their value labels, and the swatch of the current colour, all editing the program's one
// current colour. Each dialog adds its own buttons beside the editor's controls.
class RgbEditor : public dialogs::KeptDialog {
  Q_OBJECT

 protected:
  // `swatchName` and `swatchSide` are the dialog's own swatch of the current colour.
  RgbEditor(vlink::SharedState& state, const QString& caption, const QString& swatchName,
            int swatchSide, QWidget* parent);

  // The editor's one state-changing step. The shared colour is stored before the bars are
  // set, so the change handlers that setting a bar raises pass the same three values again
  // and settle at once.
  void showColour(qint16 red, qint16 green, qint16 blue);

  // Palette on the left, bars in the middle; the dialog fills the right column with its
  // swatch title, swatch and buttons, from the top down.
  QVBoxLayout* ownColumn_ = nullptr;
  QLabel* labColourTitle = nullptr;
  Swatch* swatch_ = nullptr;
  vlink::SharedState& state_;

 private:
  void scrlRed_Change(int value);
  void scrlGreen_Change(int value);
  void scrlBlue_Change(int value);
  void labPallette_Click(int index);

  QList<PaletteSwatch*> labPallette;
  QScrollBar* scrlRed = nullptr;
  QScrollBar* scrlGreen = nullptr;
  QScrollBar* scrlBlue = nullptr;
  QLabel* labRedVal = nullptr;
  QLabel* labGreenVal = nullptr;
  QLabel* labBlueVal = nullptr;
};

}  // namespace colour
