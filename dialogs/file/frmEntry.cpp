// SPDX-License-Identifier: BSD-3-Clause
#include "frmEntry.h"

#include "dialogs/Controls.h"
#include "link/CommandChannel.h"
#include "platform/EntryIds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QUrl>

namespace file {

// Asks for an archive entry ID and sends the viewer a fetch command for it over the command
// channel. Each change of the text decides anew whether OK is enabled, and OK tests the trimmed
// text again before it sends. Both buttons only hide the dialog, so the typed text is still there
// at the next opening.
QString fetchCommand(const QString& id) {
  return QStringLiteral("[fetch ") + id + QLatin1Char(']');
}

QString sourceLine(const QString& pattern) {
  // A pattern without a host, such as a plain file path, is shown whole.
  const QUrl address(pattern);
  const QString where = address.host().isEmpty() ? pattern : address.host();
  return QStringLiteral("The entry is downloaded from %1.").arg(where);
}

frmEntry::frmEntry(vlink::CommandChannel& channel, QWidget* parent)
    : KeptDialog(parent), channel_(channel) {
  setObjectName(QStringLiteral("frmEntry"));
  setWindowTitle(QStringLiteral("Open Entry by ID"));
  auto* page = new QGridLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);

  QLabel* labEntry = dialogs::label(this, QStringLiteral("labEntry"), QStringLiteral("Entry &ID:"));
  txtEntry = new QLineEdit(this);
  txtEntry->setObjectName(QStringLiteral("txtEntry"));
  txtEntry->setAccessibleName(QStringLiteral("Entry ID"));
  txtEntry->setPlaceholderText(QStringLiteral("1UBQ"));
  txtEntry->setMaxLength(12);  // "pdb_" and eight
  labEntry->setBuddy(txtEntry);
  QLabel* labSource =
      dialogs::label(this, QStringLiteral("labSource"), sourceLine(platform::archivePattern()));
  QLabel* labShape =
      dialogs::label(this, QStringLiteral("labShape"),
                     QStringLiteral("A digit and three letters or digits, or pdb_ and eight."));
  page->addWidget(labEntry, 0, 0);
  page->addWidget(txtEntry, 0, 1);
  page->addWidget(labShape, 1, 0, 1, 2);
  page->addWidget(labSource, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = dialogs::commandButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
  auto* cmdCancel =
      dialogs::commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
  cmdOK->setDefault(true);
  // The box starts empty and textChanged has not fired yet, so OK is greyed here by hand.
  cmdOK->setEnabled(false);
  dialogs::sameWidth({cmdOK, cmdCancel});
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  page->addLayout(buttons, 3, 0, 1, 2);

  connect(txtEntry, &QLineEdit::textChanged, this, &frmEntry::txtEntry_Change);
  connect(cmdOK, &QPushButton::clicked, this, &frmEntry::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmEntry::cmdCancel_Click);
}

// The shape is checked as it is typed: OK takes only an ID the archive can have.
void frmEntry::txtEntry_Change() {
  cmdOK->setEnabled(platform::isEntryId(txtEntry->text().trimmed()));
}

void frmEntry::cmdOK_Click() {
  // Trimmed as in txtEntry_Change, so both tests see the same text: " 1UBQ " goes out as "[fetch
  // 1UBQ]".
  const QString id = txtEntry->text().trimmed();
  if (!platform::isEntryId(id)) return;  // Enter with OK greyed
  channel_.SendCommand(fetchCommand(id));
  hide();
}

// KeptDialog's reject does nothing, so Cancel hides the dialog directly, which also ends its modal
// run.
void frmEntry::cmdCancel_Click() { hide(); }

}  // namespace file
