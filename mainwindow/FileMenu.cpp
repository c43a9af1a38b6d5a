// SPDX-License-Identifier: BSD-3-Clause
#include "FileChoice.h"
#include "dialogs/file/FileDialogs.h"
#include "frmMainMenu.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

// The File menu's commands, the file choices that lead to them, and the molecule files
// dropped on the window.

namespace mainwindow {

namespace {

using Purpose = platform::FileDialogRequest::Purpose;

// Open's filter entry chosen names the format: the first five go by place with the prefixes.
// The patterns after each entry's first and the last entry take the other files the viewer
// reads (the dialog matches in any letter case).
const FileChoice kOpenMolecule{
    {QStringLiteral("Select Molecular Coordinate File"),
     QStringLiteral("Brookhaven Databank|*.PDB;*.ENT|Alchemy File Format|*.ALC;*.MOL|"
                    "Sybyl MOL2 Format|*.SYB;*.MOL;*.MOL2|MDL Mol File Format|*.MDL;*.MOL;*.SDF|"
                    "MSC (XMol) XYZ Format|*.XYZ|All Files|*"),
     1, Purpose::Read},
    {"[load pdb ", "[load alchemy ", "[load mol2 ", "[load mdl ", "[load xyz ", QString()}};
const FileChoice kRunScript{{QStringLiteral("Select Vormak Script File"),
                             QStringLiteral("Vormak Script File|*.VMK;*.SPT"), 1, Purpose::Read},
                            {"[script "},
                            QStringLiteral("][select all]")};
const FileChoice kSaveMolecule{
    {QStringLiteral("Select Molecular Coordinate Output File"),
     QStringLiteral("Brookhaven Databank|*.pdb;*.ent|Alchemy File Format|*.alc;*.mol"), 1,
     Purpose::Write},
    {"[save pdb ", "[save alchemy "}};

const QString kClipboard = QStringLiteral("[clipboard]");
const QString kPrint = QStringLiteral("[print]");
const QString kCloseMolecule = QStringLiteral("[zap]");
const QString kInformation = QStringLiteral("[show information]");
const QString kSequence = QStringLiteral("[show sequence]");
const QString kStructure = QStringLiteral("[structure]");
const QString kRenumber = QStringLiteral("[renumber]");

// The file of a drag, when it is exactly one local file: a drop loads one molecule.
QString droppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void frmMainMenu::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void frmMainMenu::dropEvent(QDropEvent* event) {
  const QString fileName = droppedFile(event->mimeData());
  if (fileName.isEmpty()) return;
  event->acceptProposedAction();
  // The program the file was dragged from waits until the drop is over: load after that.
  QMetaObject::invokeMethod(
      this, [this, fileName] { loadDroppedFile(fileName); }, Qt::QueuedConnection);
}

void frmMainMenu::loadDroppedFile(const QString& fileName) {
  if (acceptFileName(fileName)) SendCommand(loadCommandFor(fileName));
}

void frmMainMenu::enableMoleculeItems() {
  const bool moleculeLoaded = state_.AtomCount > 0;
  for (QAction* item : {mnuPrint, mnuSave, mnuInfo, mnuSeq, mnuStruct, mnuRenum})
    item->setEnabled(moleculeLoaded);
}

void frmMainMenu::mnuOpen_Click() { sendChosenFile(kOpenMolecule); }
void frmMainMenu::mnuEntry_Click() { file::openEntryDialog(*fileDialogs_, this); }

void frmMainMenu::mnuScript_Click() {
  // The script may have loaded or closed a molecule, whatever the viewer answered:
  // asking for the name again refreshes the whole panel.
  if (sendChosenFile(kRunScript)) ddeName_.request();
}

void frmMainMenu::mnuClipboard_Click() { SendCommand(kClipboard); }
void frmMainMenu::mnuPrint_Click() { SendCommand(kPrint); }
void frmMainMenu::mnuSave_Click() { sendChosenFile(kSaveMolecule); }
void frmMainMenu::mnuClose_Click() { SendCommand(kCloseMolecule); }
void frmMainMenu::mnuInfo_Click() { SendCommand(kInformation); }
void frmMainMenu::mnuSeq_Click() { SendCommand(kSequence); }
void frmMainMenu::mnuStruct_Click() { SendCommand(kStructure); }
void frmMainMenu::mnuRenum_Click() { SendCommand(kRenumber); }
void frmMainMenu::mnuExit_Click() { shutDownByUser(); }

}  // namespace mainwindow
