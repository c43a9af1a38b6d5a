// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/colour/ColourDialogs.h"
#include "selection/SelectionFixture.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <memory>

namespace testing {

// The colour area as the program holds it, beside the Select dialog, talking to a test peer.
class ColourFixture : public SelectionFixture {
  Q_OBJECT

 protected:
  std::unique_ptr<colour::ColourDialogs> colourDialogs;

  // Opens the colour dialog as the Colour menu's item for `target` does and runs `steps`.
  [[nodiscard]] bool inColourDialog(colour::ObjectClass target,
                                    const std::function<void(QWidget*)>& steps) {
    return testing::driveModal(
        [this, target] { colour::openColourDialog(*colourDialogs, target, nullptr); }, steps);
  }
  [[nodiscard]] bool inBackgroundDialog(const std::function<void(QWidget*)>& steps) {
    return testing::driveModal([this] { colour::openBackgroundDialog(*colourDialogs, nullptr); },
                               steps);
  }

  // The colour a user sees in the middle of a swatch.
  static QColor seenColour(QWidget* window, const QString& swatch) {
    auto* square = testing::control(window, swatch);
    if (!square) return {};
    return square->grab().toImage().pixelColor(square->width() / 2, square->height() / 2);
  }

  // What an editor shows: the three bars, the three value labels and the swatch.
  struct Shown {
    QList<int> bars;
    QStringList values;
    QColor swatch;
  };
  static Shown shown(QWidget* window, const QString& swatch) {
    Shown seen;
    for (const char* colourWord : {"Red", "Green", "Blue"}) {
      const QString word = QLatin1String(colourWord);
      auto* bar = testing::control<QScrollBar>(window, QStringLiteral("scrl%1").arg(word));
      auto* value = testing::control<QLabel>(window, QStringLiteral("lab%1Val").arg(word));
      seen.bars << (bar ? bar->value() : -1);
      seen.values << (value ? value->text() : QStringLiteral("missing"));
    }
    seen.swatch = seenColour(window, swatch);
    return seen;
  }

  // Checks that `window` shows (red, green, blue) everywhere and the shared colour is it.
  void checkShows(QWidget* window, const QString& swatch, int red, int green, int blue) {
    const Shown seen = shown(window, swatch);
    QCOMPARE(seen.bars, (QList<int>{red, green, blue}));
    QCOMPARE(seen.values,
             (QStringList{QString::number(red), QString::number(green), QString::number(blue)}));
    QCOMPARE(seen.swatch, QColor(red, green, blue));
    QCOMPARE(testing::control(window, swatch)->accessibleName(),
             QStringLiteral("Red %1, Green %2, Blue %3").arg(red).arg(green).arg(blue));
    QCOMPARE((QList<int>{state.BackRed, state.BackGreen, state.BackBlue}),
             (QList<int>{red, green, blue}));
  }

  static void clickSwatch(QWidget* window, int index) {
    auto* swatch = testing::control(window, QStringLiteral("labPallette_%1").arg(index));
    QVERIFY(swatch);
    QTest::mouseClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
  }

 protected slots:
  void init() {
    SelectionFixture::init();
    colourDialogs = std::make_unique<colour::ColourDialogs>(
        *channel, state, selectionDialogs->selectDialog, nullptr);
  }
  void cleanup() {
    colourDialogs.reset();
    SelectionFixture::cleanup();
  }
};

}  // namespace testing
