// SPDX-License-Identifier: BSD-3-Clause
#include "frmAbout.h"

#include "dialogs/Controls.h"
#include "dialogs/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace mainwindow {

namespace {

QLabel* centredLine(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  return dialogs::placed(dialogs::label(parent, QLatin1String(name), text, Qt::AlignCenter), place);
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Vorlix"));
  // Only the size is used, so the origin is zero: 3960 by 2250 twips, at 15 to the pixel, fix the
  // box at 264 by 150.
  setFixedSize(dialogs::twips(0, 0, 3960, 2250).size());

  // The same picture as the main window's: a parented window takes its opener's icon.
  imgIcon = new QLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  // Just the position is converted, to (8, 8). The 32 by 32 size is already in pixels; put through
  // twips() it would shrink to 2 by 2.
  imgIcon->setGeometry(QRect(dialogs::twips(120, 120, 0, 0).topLeft(), QSize(32, 32)));
  imgIcon->setPixmap(windowIcon().pixmap(32, 32));

  // The left edge, 780 / 15 = 52, clears the picture, which ends at 8 + 32 = 40. The lower three
  // lines lie beneath it and can start at 12.
  labTitle = centredLine(this, "labTitle", QStringLiteral("Vorlix GUI, the front end of Vorlix"),
                         dialogs::twips(780, 180, 2955, 195));
  // VORLIX_VERSION must be a macro that expands to a string literal, because it is joined to the
  // text before it at compile time.
  labVersion =
      centredLine(this, "labVersion", QStringLiteral("Linux and Qt, version " VORLIX_VERSION),
                  dialogs::twips(780, 420, 2955, 195));
  labOwner =
      centredLine(this, "labOwner", QStringLiteral("Copyright (c) the Vorlix GUI developers"),
                  dialogs::twips(180, 840, 3615, 195));
  labOrganisation =
      centredLine(this, "labOrganisation", QStringLiteral("Drives the Vorlix molecular viewer"),
                  dialogs::twips(180, 1080, 3615, 195));
  labLocation =
      centredLine(this, "labLocation", QStringLiteral("over the desktop's D-Bus session bus"),
                  dialogs::twips(180, 1320, 3615, 195));

  cmdOK =
      dialogs::placed(dialogs::commandButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")),
                      dialogs::twips(1380, 1740, 1215, 375));
  // As the default button, OK is also pressed by Enter.
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

// hide() does not emit accepted(), so code that needs to know of the closing cannot rely on that
// signal.
void frmAbout::cmdOK_Click() { hide(); }

}  // namespace mainwindow
