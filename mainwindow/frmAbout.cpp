#include "frmAbout.h"

#include "Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* makeLine(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Vorlix"));
  setFixedSize(twips(0, 0, 3960, 2250).size());

  // The same picture as the main window's: a parented window takes its opener's icon.
  imgIcon = new QLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setGeometry(QRect(twips(120, 120, 0, 0).topLeft(), QSize(32, 32)));
  imgIcon->setPixmap(windowIcon().pixmap(32, 32));

  labTitle = makeLine(this, "labTitle", QStringLiteral("Vorlix GUI, the front end of Vorlix"),
                      twips(780, 180, 2955, 195));
  labVersion =
      makeLine(this, "labVersion", QStringLiteral("Linux and Qt, version " VORLIX_GUI_VERSION),
               twips(780, 420, 2955, 195));
  labOwner = makeLine(this, "labOwner", QStringLiteral("Copyright (c) the Vorlix GUI developers"),
                      twips(180, 840, 3615, 195));
  labOrganisation =
      makeLine(this, "labOrganisation", QStringLiteral("Drives the Vorlix molecular viewer"),
               twips(180, 1080, 3615, 195));
  labLocation =
      makeLine(this, "labLocation", QStringLiteral("over the desktop's D-Bus session bus"),
               twips(180, 1320, 3615, 195));

  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(twips(1380, 1740, 1215, 375));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::cmdOK_Click() { hide(); }
