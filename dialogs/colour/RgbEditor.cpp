// SPDX-License-Identifier: BSD-3-Clause
#include "RgbEditor.h"

#include "dialogs/Controls.h"
#include "link/NumText.h"
#include "link/SharedState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace colour {

// Builds the controls common to the colour dialogs and keeps bars, value labels, swatch and shared
// colour in step. A palette click or a bar movement ends in showColour, which writes the shared
// state first and the controls after it. The bar handlers take the two components that did not
// move from the shared state, so that state, not the bars, is the reference. Edits therefore reach
// the shared colour at once, before any button is pressed. Derived dialogs run after this
// constructor and add their own controls to the right-hand column.
const std::array<Rgb, 20> kPalette{
    {{255, 0, 0},     {255, 128, 0}, {255, 192, 0},   {255, 255, 0},   {0, 128, 0},
     {0, 192, 0},     {0, 255, 0},   {128, 255, 0},   {0, 0, 128},     {0, 0, 255},
     {0, 128, 255},   {0, 255, 255}, {128, 0, 128},   {255, 0, 255},   {255, 128, 255},
     {255, 128, 128}, {0, 0, 0},     {128, 128, 128}, {192, 192, 192}, {255, 255, 255}}};

namespace {

constexpr int kPaletteColumns = 4;
constexpr int kPaletteSide = 24;
constexpr int kBarWidth = 160;

}  // namespace

QString colourName(const Rgb& colour) {
  return QStringLiteral("Red %1, Green %2, Blue %3")
      .arg(vlink::NumText(colour.red), vlink::NumText(colour.green), vlink::NumText(colour.blue));
}

QString colourTriple(const Rgb& colour) {
  return QLatin1Char('[') + vlink::NumText(colour.red) + QLatin1Char(',') +
         vlink::NumText(colour.green) + QLatin1Char(',') + vlink::NumText(colour.blue) +
         QLatin1Char(']');
}

Rgb sharedColour(const vlink::SharedState& state) {
  return {state.BackRed, state.BackGreen, state.BackBlue};
}

Swatch::Swatch(const QString& name, int side, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFixedSize(side, side);
  // Without this the label would not paint its background, and the Window colour that fill sets
  // would not show.
  setAutoFillBackground(true);
  // Black until showColour runs; this also gives the swatch its first accessible name.
  fill({0, 0, 0});
}

void Swatch::fill(const Rgb& colour) {
  // Works on a copy, since palette() returns a const reference; the other colour roles stay as
  // they were.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
  setPalette(palette);
  setAccessibleName(colourName(colour));
}

PaletteSwatch::PaletteSwatch(const QString& name, const Rgb& colour, int side, QWidget* parent)
    : QAbstractButton(parent), colour_(colour.red, colour.green, colour.blue) {
  setObjectName(name);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(side, side);
  setAccessibleName(colourName(colour));
}

void PaletteSwatch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), colour_);
  painter.setPen(palette().color(QPalette::WindowText));
  // A one-pixel outline reaches one pixel beyond the width and height it is given. For a side of
  // 24 the rectangle is therefore 23 wide, and the line runs over pixels 0 to 23; unadjusted, the
  // right and bottom edges would fall outside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

RgbEditor::RgbEditor(vlink::SharedState& state, const QString& caption, const QString& swatchName,
                     int swatchSide, QWidget* parent)
    : KeptDialog(parent), state_(state) {
  setWindowTitle(caption);
  auto* columns = new QHBoxLayout(this);
  // Ties the dialog's size to the layout's size hint: the user cannot resize it, and it grows by
  // itself when a derived dialog adds its controls.
  columns->setSizeConstraint(QLayout::SetFixedSize);

  auto* paletteColumn = new QVBoxLayout;
  columns->addLayout(paletteColumn);
  paletteColumn->addWidget(
      dialogs::label(this, QStringLiteral("labPalTitle"), QStringLiteral("Pallette:")));
  auto* paletteGrid = new QGridLayout;
  paletteColumn->addLayout(paletteGrid);
  paletteColumn->addStretch();
  for (int index = 0; index < int(kPalette.size()); ++index) {
    auto* swatch = new PaletteSwatch(QStringLiteral("labPallette_%1").arg(index), kPalette[index],
                                     kPaletteSide, this);
    // The index is captured by value, so each swatch keeps its own number after the loop has moved
    // on.
    connect(swatch, &PaletteSwatch::clicked, this, [this, index] { labPallette_Click(index); });
    // Index 5 goes to row 1, column 1 (5 / 4 and 5 % 4); the twenty colours fill five rows. The
    // rows of the table in the source hold five colours and do not match the rows on screen.
    paletteGrid->addWidget(swatch, index / kPaletteColumns, index % kPaletteColumns);
    labPallette << swatch;
  }

  auto* barColumn = new QVBoxLayout;
  columns->addLayout(barColumn);
  // Each component: its title with the value beside it, then the bar between its end values.
  auto addComponent = [this, barColumn](const char* colourWord, QLabel*& value) {
    const QString word = QLatin1String(colourWord);
    auto* titleRow = new QHBoxLayout;
    barColumn->addLayout(titleRow);
    titleRow->addWidget(dialogs::label(this, QStringLiteral("lab%1Title").arg(word),
                                       QStringLiteral("%1 Component:").arg(word)));
    // Assigned through the reference parameter, so one call both sets the member for the value
    // label and returns the bar.
    value = dialogs::label(this, QStringLiteral("lab%1Val").arg(word), QStringLiteral("0"));
    titleRow->addWidget(value);
    titleRow->addStretch();

    auto* barRow = new QHBoxLayout;
    barColumn->addLayout(barRow);
    barRow->addWidget(dialogs::label(this, QStringLiteral("lab%1Min").arg(word),
                                     QStringLiteral("0"), Qt::AlignRight | Qt::AlignVCenter));
    QScrollBar* bar = dialogs::valueBar(this, QStringLiteral("scrl%1").arg(word),
                                        QStringLiteral("%1 Component").arg(word), 0, 255, 16);
    bar->setFixedWidth(kBarWidth);
    barRow->addWidget(bar);
    barRow->addWidget(
        dialogs::label(this, QStringLiteral("lab%1Max").arg(word), QStringLiteral("255")));
    return bar;
  };
  scrlRed = addComponent("Red", labRedVal);
  scrlGreen = addComponent("Green", labGreenVal);
  scrlBlue = addComponent("Blue", labBlueVal);
  barColumn->addStretch();
  // Setting a bar, by the user or by showColour, raises its change handler.
  connect(scrlRed, &QScrollBar::valueChanged, this, &RgbEditor::scrlRed_Change);
  connect(scrlGreen, &QScrollBar::valueChanged, this, &RgbEditor::scrlGreen_Change);
  connect(scrlBlue, &QScrollBar::valueChanged, this, &RgbEditor::scrlBlue_Change);

  ownColumn_ = new QVBoxLayout;
  columns->addLayout(ownColumn_);
  // Title and swatch are created here but not placed, because the dialogs arrange them
  // differently: one stacks them, the other puts them side by side.
  labColourTitle =
      dialogs::label(this, QStringLiteral("labColourTitle"), QStringLiteral("Colour:"));
  swatch_ = new Swatch(swatchName, swatchSide, this);
}

void RgbEditor::showColour(qint16 red, qint16 green, qint16 blue) {
  state_.BackRed = red;
  state_.BackGreen = green;
  state_.BackBlue = blue;
  // Going from 0,0,0 to 255,128,0, the red bar raises scrlRed_Change, which calls showColour with
  // 255,128,0 again. Inside that call the green bar moves and raises one more call, in which no
  // bar changes. Back at this level the green and blue steps find their bars already set and raise
  // nothing.
  scrlRed->setValue(red);
  scrlGreen->setValue(green);
  scrlBlue->setValue(blue);
  // Labels and swatch are set here and not left to the change handlers, because a bar that already
  // holds its value raises no change.
  labRedVal->setText(vlink::NumText(red));
  labGreenVal->setText(vlink::NumText(green));
  labBlueVal->setText(vlink::NumText(blue));
  swatch_->fill({red, green, blue});
}

// The cast loses nothing, as the bar's values stay within 0 to 255.
void RgbEditor::scrlRed_Change(int value) {
  showColour(qint16(value), state_.BackGreen, state_.BackBlue);
}

void RgbEditor::scrlGreen_Change(int value) {
  showColour(state_.BackRed, qint16(value), state_.BackBlue);
}

void RgbEditor::scrlBlue_Change(int value) {
  showColour(state_.BackRed, state_.BackGreen, qint16(value));
}

void RgbEditor::labPallette_Click(int index) {
  // The index was bound in the constructor's loop and lies in 0 to 19, so it needs no range check;
  // index 2, for example, gives 255,192,0.
  const Rgb& colour = kPalette[index];
  showColour(colour.red, colour.green, colour.blue);
}

}  // namespace colour
