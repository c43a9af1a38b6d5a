#include "frmMainMenu.h"

#include "dialogs/DialogSlot.h"
#include "frmAbout.h"
#include "link/NumText.h"
#include "platform/FileDialog.h"
#include "platform/HelpOpener.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMimeData>

// The File, Export and Help menus: their commands, and the file choices that lead to them.

namespace mainwindow {

namespace {

// The load command for a file whose format its name tells: the extension, with a trailing
// ".gz" put aside; anything else is tried as pdb.
QString loadCommandFor(const QString& fileName) {
  static const QHash<QString, QString> formats{
      {"pdb", "pdb"},     {"ent", "pdb"},   {"cif", "cif"},  {"mmcif", "cif"},
      {"alc", "alchemy"}, {"mol2", "mol2"}, {"syb", "mol2"}, {"mdl", "mdl"},
      {"mol", "mdl"},     {"sdf", "mdl"},   {"xyz", "xyz"}};
  QString name = QFileInfo(fileName).fileName().toLower();
  if (name.endsWith(QLatin1String(".gz"))) name.chop(3);
  const QString format = formats.value(QFileInfo(name).suffix(), QStringLiteral("pdb"));
  return QStringLiteral("[load ") + format + QLatin1Char(' ') + fileName + QLatin1Char(']');
}

}  // namespace

// A command that names a file: the dialog that chooses the file, then the command built
// from the choice.
struct FileChoice {
  platform::FileDialogRequest request;
  // The start of the command by filter entry, from 1; any other entry takes the last one,
  // which is what the lists of two entries ask for. A null prefix loads the file in the
  // format its name tells.
  QStringList prefixes;
  QString ending = QStringLiteral("]");

  QString commandFor(const platform::FileDialogResult& chosen) const {
    const int entry = chosen.filterIndex;
    const QString& prefix =
        entry >= 1 && entry <= prefixes.size() ? prefixes[entry - 1] : prefixes.constLast();
    if (prefix.isNull()) return loadCommandFor(chosen.fileName);
    return prefix + chosen.fileName + ending;
  }
};

namespace {

using mainwindow::FileChoice;
using Purpose = platform::FileDialogRequest::Purpose;

// Wire strings of the File and Export menus, with the file choices that lead to them.
// Open's five formats keep their places, so the entry chosen still names the format; the
// patterns after the first ones and the last entry show today's files too (the dialog
// matches in any letter case).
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

const QString kGraphicsTitle = QStringLiteral("Select Graphics Output File");
FileChoice exportImageChoice(const char* filter, QStringList prefixes) {
  return {{kGraphicsTitle, QString::fromLatin1(filter), 1, Purpose::Write}, std::move(prefixes)};
}
// By the index of the Export menu's image item.
const FileChoice kExportImage[] = {
    exportImageChoice("Colour PostScript|*.PS;*.EPS|Mono PostScript|*.PS;*.EPS",
                      {"[write ps ", "[write monops "}),
    exportImageChoice("Vector PostScript|*.PS;*.EPS|Cartoon PostScript|*.PS;*.EPS",
                      {"[set vectps on][write vectps ", "[set vectps off][write vectps "}),
    exportImageChoice("CompuServe GIF|*.GIF", {"[write gif "}),
    exportImageChoice("Raw Portable Pixmap|*.PPM", {"[write ppm "}),
    exportImageChoice("RLE Sun Rasterfile|*.RAS;*.IM8|Sun Rasterfile|*.RAS;*.IM8",
                      {"[write sunrle ", "[write sun "}),
    exportImageChoice("Microsoft Bitmap|*.BMP", {"[write bmp "}),
};
// The script item chosen preselects its own entry; the entry in force decides the format.
FileChoice exportScriptChoice(int index) {
  return {{kGraphicsTitle,
           QStringLiteral("Vormak Script|*.vmk;*.spt;*.txt|MolScript Script|*.spt;*.txt"),
           index + 1, Purpose::Write},
          {"[write script ", "[write molscript "}};
}

const QString kClipboard = QStringLiteral("[clipboard]");
const QString kPrint = QStringLiteral("[print]");
const QString kCloseMolecule = QStringLiteral("[zap]");
const QString kInformation = QStringLiteral("[show information]");
const QString kSequence = QStringLiteral("[show sequence]");
const QString kStructure = QStringLiteral("[structure]");
const QString kRenumber = QStringLiteral("[renumber]");

// A bracket would end the command early and run the rest of the name as commands.
bool isSendableFileName(const QString& fileName) {
  for (const QChar c : fileName)
    if (c == QLatin1Char('[') || c == QLatin1Char(']') || c.category() == QChar::Other_Control)
      return false;
  return true;
}

// The file of a drag, when it is exactly one local file: a drop loads one molecule.
QString droppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

QString helpFileFor(const QString& programDir) {
  const QString kManual = QStringLiteral("vorlix.html");
  const QDir dir(programDir);
  const QString beside = dir.filePath(kManual);
  if (QFileInfo::exists(beside)) return beside;
  const QString installed =
      QDir::cleanPath(dir.filePath(QStringLiteral(VORLIX_DOC_FROM_BIN "/") + kManual));
  // Neither there: the usual place, so that the desktop's message names where it looked.
  return QFileInfo::exists(installed) ? installed : beside;
}

// Cancelling sends nothing: the command would go without its file name.
bool frmMainMenu::sendChosenFile(const FileChoice& choice) {
  const platform::FileDialogResult chosen = platform_.files.choose(this, choice.request);
  if (chosen.fileName.isEmpty() || !acceptFileName(chosen.fileName)) return false;
  SendCommand(choice.commandFor(chosen));
  return true;
}

// A file name goes into a command unquoted, so one that would break the command is refused,
// and the user is told which file it was.
bool frmMainMenu::acceptFileName(const QString& fileName) {
  if (isSendableFileName(fileName)) return true;
  QString shown = fileName;
  for (QChar& c : shown)
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vormak GUI Error"),
                  QStringLiteral("The file name\n\n%1\n\nholds a square bracket or a control "
                                 "character and cannot be passed to the viewer. Nothing was "
                                 "sent.")
                      .arg(shown),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("FileNameRefused"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return false;
}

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

void frmMainMenu::mnuExportImage_Click(int index) { sendChosenFile(kExportImage[index]); }
void frmMainMenu::mnuExportScript_Click(int index) { sendChosenFile(exportScriptChoice(index)); }

void frmMainMenu::mnuAbout_Click() {
  if (!aboutBox_) aboutBox_ = new frmAbout(this);
  dialogs::runModal(*aboutBox_, this);
}

void frmMainMenu::mnuManual_Click() { openHelp(); }

}  // namespace mainwindow
