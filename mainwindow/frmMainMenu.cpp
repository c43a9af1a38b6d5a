#include "frmMainMenu.h"

#include "StatusRules.h"
#include "Twips.h"
#include "dialogs/Controls.h"
#include "dialogs/selection/SelectionCommands.h"
#include "frmAbout.h"
#include "link/NumText.h"
#include "platform/FileDialog.h"
#include "platform/HelpOpener.h"
#include "platform/ProgramStarter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QThread>

namespace mainmenu {

// A command that names a file: the dialog that chooses the file, then the command built
// from the choice.
struct FileChoice {
  platform::FileDialogRequest request;
  // The start of the command by filter entry, from 1; any other entry takes the last one,
  // which is what the lists of two entries ask for.
  QStringList prefixes;
  QString ending = QStringLiteral("]");

  QString commandFor(const platform::FileDialogResult& chosen) const {
    const int entry = chosen.filterIndex;
    const QString& prefix =
        entry >= 1 && entry <= prefixes.size() ? prefixes[entry - 1] : prefixes.constLast();
    return prefix + chosen.fileName + ending;
  }
};

}  // namespace mainmenu

namespace {

using mainmenu::FileChoice;
using Purpose = platform::FileDialogRequest::Purpose;

// Wire strings of the main window, with the file choices that lead to them.
const QString kMenusOff = QStringLiteral("[set menus off]");
const QString kQuit = QStringLiteral("[quit]");

const FileChoice kOpenMolecule{
    {QStringLiteral("Select Molecular Coordinate File"),
     QStringLiteral("Brookhaven Databank|*.PDB;*.ENT|Alchemy File Format|*.ALC;*.MOL|"
                    "Sybyl MOL2 Format|*.SYB;*.MOL|MDL Mol File Format|*.MDL;*.MOL|"
                    "MSC (XMol) XYZ Format|*.XYZ"),
     1, Purpose::Read},
    {"[load pdb ", "[load alchemy ", "[load mol2 ", "[load mdl ", "[load xyz "}};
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
FileChoice ExportImageChoice(const char* filter, QStringList prefixes) {
  return {{kGraphicsTitle, QString::fromLatin1(filter), 1, Purpose::Write}, std::move(prefixes)};
}
// By the index of the Export menu's image item.
const FileChoice kExportImage[] = {
    ExportImageChoice("Colour PostScript|*.PS;*.EPS|Mono PostScript|*.PS;*.EPS",
                      {"[write ps ", "[write monops "}),
    ExportImageChoice("Vector PostScript|*.PS;*.EPS|Cartoon PostScript|*.PS;*.EPS",
                      {"[set vectps on][write vectps ", "[set vectps off][write vectps "}),
    ExportImageChoice("CompuServe GIF|*.GIF", {"[write gif "}),
    ExportImageChoice("Raw Portable Pixmap|*.PPM", {"[write ppm "}),
    ExportImageChoice("RLE Sun Rasterfile|*.RAS;*.IM8|Sun Rasterfile|*.RAS;*.IM8",
                      {"[write sunrle ", "[write sun "}),
    ExportImageChoice("Microsoft Bitmap|*.BMP", {"[write bmp "}),
};
const char* const kExportImageCaptions[] = {"Raster PostScript", "Vector PostScript",
                                            "CompuServe GIF",    "Portable PixMap (PPM)",
                                            "SUN Rasterfile",    "Microsoft BMP"};
// The script item chosen preselects its own entry; the entry in force decides the format.
FileChoice ExportScriptChoice(int index) {
  return {{kGraphicsTitle,
           QStringLiteral("Vormak Script|*.vmk;*.spt;*.txt|MolScript Script|*.spt;*.txt"),
           index + 1, Purpose::Write},
          {"[write script ", "[write molscript "}};
}
const char* const kExportScriptCaptions[] = {"Vormak Script", "MolScript Script"};

// A dropped file is loaded in the format its extension names; anything else is tried as pdb.
QString LoadCommandFor(const QString& fileName) {
  static const QHash<QString, QString> formats{
      {"pdb", "pdb"}, {"ent", "pdb"}, {"alc", "alchemy"}, {"mol2", "mol2"}, {"syb", "mol2"},
      {"mdl", "mdl"}, {"mol", "mdl"}, {"sdf", "mdl"},     {"xyz", "xyz"}};
  const QString format =
      formats.value(QFileInfo(fileName).suffix().toLower(), QStringLiteral("pdb"));
  return QStringLiteral("[load ") + format + QLatin1Char(' ') + fileName + QLatin1Char(']');
}

const QString kClipboard = QStringLiteral("[clipboard]");
const QString kPrint = QStringLiteral("[print]");
const QString kCloseMolecule = QStringLiteral("[zap]");
const QString kInformation = QStringLiteral("[show information]");
const QString kSequence = QStringLiteral("[show sequence]");
const QString kStructure = QStringLiteral("[structure]");
const QString kRenumber = QStringLiteral("[renumber]");

const QString kSelectAll = QStringLiteral("[select all]");
const QString kResetView = QStringLiteral("[reset]");
const QString kReCentre = QStringLiteral("[translate x 0][translate y 0]");

// A one-click style is drawn on top of the molecule in overlay mode; otherwise what it does
// not draw is switched off first, in the same execute.
QString OneClickStyle(const QString& switchOff, const QString& style, bool overlay) {
  return overlay ? style : switchOff + style;
}
const QString kStickOff = QStringLiteral("[spacefill off][ribbons off][dots off][backbone off]");
const QString kBallOff = QStringLiteral("[ribbons off][backbone off][dots off]");
const QString kStickBonds = QStringLiteral("[wireframe 80]");
const QString kBallAndStick = QStringLiteral("[wireframe 40][spacefill 120]");
const QString kBallAndWire = QStringLiteral("[wireframe 1][spacefill 120]");

// A toggle's command: the start below, then "on]" or "off]" by the flag's new value.
QString Switch(const char* start, bool on) {
  return QString::fromLatin1(start) + (on ? QStringLiteral("on]") : QStringLiteral("off]"));
}

QString StrandsCommand(int index) {
  return QStringLiteral("[set strands ") + vlink::NumText(index) + QLatin1Char(']');
}

const QString kColourByAtomType = QStringLiteral("[colour cpk]");
const QString kColourAmino = QStringLiteral("[colour amino]");
const QString kColourShapely = QStringLiteral("[colour shapely]");
const QString kColourByResidueNumber = QStringLiteral("[colour group]");
const QString kColourByChain = QStringLiteral("[colour chain]");
const QString kColourByStructure = QStringLiteral("[colour structure]");
const QString kColourByTemperature = QStringLiteral("[colour temperature]");
const QString kColourByRecords = QStringLiteral("[colour user]");
const QString kColourByHBondOffset = QStringLiteral("[colour hbonds type]");
const QString kMouseVormak = QStringLiteral("[set mouse vormak]");
const QString kMouseQuanta = QStringLiteral("[set mouse quanta]");
const QString kMouseInsight = QStringLiteral("[set mouse insight]");
const QString kSSBondsSidechain = QStringLiteral("[set ssbonds sidechain]");
const QString kSSBondsBackbone = QStringLiteral("[set ssbonds backbone]");
// The viewer takes a string without brackets as one command.
const QString kHBondsSidechain = QStringLiteral("set hbonds sidechain");
const QString kHBondsBackbone = QStringLiteral("[set hbonds backbone]");

const QString kStatusMoleculeName = QStringLiteral("Molecule Name: ");
const QString kStatusSelectedCount = QStringLiteral("Atoms Selected: ");
const QString kStatusPickAtom = QStringLiteral("Pick Atom: ");
const QString kResetMoleculeName = kStatusMoleculeName + QStringLiteral("None");
const QString kResetSelectedCount = kStatusSelectedCount + QStringLiteral("0/0");
const QString kResetPickAtom = kStatusPickAtom + QStringLiteral("None");

const QString kViewerProgram = QStringLiteral("vorlix");
const QString kHelpFile = QStringLiteral("vorlix.html");

// A bracket would end the command early and run the rest of the name as commands.
bool IsSendableFileName(const QString& fileName) {
  for (const QChar c : fileName)
    if (c == QLatin1Char('[') || c == QLatin1Char(']') || c.category() == QChar::Other_Control)
      return false;
  return true;
}

// The file of a drag, when it is exactly one local file: a drop loads one molecule.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

frmMainMenu::frmMainMenu(platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      command_(platform.transport),
      ddeName_(platform.transport),
      ddeSelect_(platform.transport),
      ddePick_(platform.transport),
      ddeCoord_(platform.transport) {
  setObjectName(QStringLiteral("frmMainMenu"));
  setWindowTitle(QStringLiteral("Vormak Main Menu"));
  setWindowIcon(QIcon(QStringLiteral(":/vorlix/vorlix.xpm")));
  // A fixed frame: a title bar, the control menu, minimize and close, but no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  move(twips(2730, 2010, 0, 0).topLeft());
  ddeName_.setObjectName(QStringLiteral("ddeName"));
  ddeSelect_.setObjectName(QStringLiteral("ddeSelect"));
  ddePick_.setObjectName(QStringLiteral("ddePick"));
  ddeCoord_.setObjectName(QStringLiteral("ddeCoord"));

  QPalette lightGrey = palette();
  lightGrey.setColor(QPalette::Window, QColor(192, 192, 192));
  lightGrey.setColor(QPalette::WindowText, Qt::black);
  lightGrey.setColor(QPalette::Base, Qt::white);
  lightGrey.setColor(QPalette::Text, Qt::black);
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(9.75);

  ccMainPanel = new QFrame(this);
  ccMainPanel->setObjectName(QStringLiteral("ccMainPanel"));
  ccMainPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ccMainPanel->setPalette(lightGrey);
  ccMainPanel->setAutoFillBackground(true);
  // The panel is the client area; the frame fits it and the menu bar and cannot be resized.
  ccMainPanel->setFixedSize(twips(0, 0, 6615, 1755).size());
  setCentralWidget(ccMainPanel);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The three status lines and the prompt, at their places in the panel.
  auto statusLabel = [this](const char* name, const QString& text, const QRect& place) {
    return Placed(dialogs::Label(ccMainPanel, QLatin1String(name), text), place);
  };
  labMoleculeName = statusLabel("labMoleculeName", kResetMoleculeName, twips(120, 120, 6375, 255));
  labSelectedCount =
      statusLabel("labSelectedCount", kResetSelectedCount, twips(120, 480, 6375, 255));
  labPickAtom = statusLabel("labPickAtom", kResetPickAtom, twips(120, 840, 6375, 255));
  labPrompt = statusLabel("labPrompt", QStringLiteral("Vormak>"), twips(120, 1305, 870, 240));

  ccEntryPanel = new QFrame(ccMainPanel);
  ccEntryPanel->setObjectName(QStringLiteral("ccEntryPanel"));
  ccEntryPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ccEntryPanel->setGeometry(twips(1020, 1200, 5445, 405));

  txtCommandLine = new QLineEdit(ccEntryPanel);
  txtCommandLine->setObjectName(QStringLiteral("txtCommandLine"));
  txtCommandLine->setGeometry(twips(15, 15, 5415, 375));
  txtCommandLine->setFrame(false);
  // Files dropped on the command line load like those dropped anywhere else on the window.
  txtCommandLine->setAcceptDrops(false);
  txtCommandLine->installEventFilter(this);
  connect(txtCommandLine, &QLineEdit::returnPressed, this, &frmMainMenu::txtCommandLine_Enter);
  setFocusProxy(txtCommandLine);
  for (QWidget* widget : std::initializer_list<QWidget*>{labMoleculeName, labSelectedCount,
                                                         labPickAtom, labPrompt, txtCommandLine})
    widget->setFont(arial);
  setAcceptDrops(true);

  BuildMenus();

  connect(&ddeName_, &vlink::ViewerLink::valueArrived, this, &frmMainMenu::ddeName_ValueArrived);
  connect(&ddeName_, &vlink::ViewerLink::linkClosed, this, &frmMainMenu::ddeName_LinkClosed);
  connect(&ddeSelect_, &vlink::ViewerLink::valueArrived, this,
          &frmMainMenu::ddeSelect_ValueArrived);
  connect(&ddePick_, &vlink::ViewerLink::valueArrived, this, &frmMainMenu::ddePick_ValueArrived);
  connect(&ddePick_, &vlink::ViewerLink::itemChanged, this, &frmMainMenu::ddePick_ItemChanged);
}

frmMainMenu::~frmMainMenu() = default;

// Every item's object name is its name in the menu tree; the items of an array are named
// <array>_<index>, for example mnuExportImage_0 or mnuStrandSet_9. A submenu's item and the
// submenu itself carry the same name. Items that open a dialog get their handler with the
// dialog.
void frmMainMenu::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "mnuFile", "&File");
  connect(file, &QMenu::aboutToShow, this, &frmMainMenu::mnuFile_Opening);
  AddItem(file, "mnuOpen", "&Open...", &frmMainMenu::mnuOpen_Click);
  AddItem(file, "mnuScript", "&Run Script", &frmMainMenu::mnuScript_Click);
  AddItem(file, "mnuClipboard", "C&lipboard", &frmMainMenu::mnuClipboard_Click);
  mnuPrint = AddItem(file, "mnuPrint", "&Print", &frmMainMenu::mnuPrint_Click);
  mnuSave = AddItem(file, "mnuSave", "&Save As...", &frmMainMenu::mnuSave_Click);
  AddItem(file, "mnuClose", "&Close", &frmMainMenu::mnuClose_Click);
  AddSeparator(file, "mnuNullF0");
  mnuInfo = AddItem(file, "mnuInfo", "&Information...", &frmMainMenu::mnuInfo_Click);
  mnuSeq = AddItem(file, "mnuSeq", "Sequence...", &frmMainMenu::mnuSeq_Click);
  mnuStruct = AddItem(file, "mnuStruct", "Structure", &frmMainMenu::mnuStruct_Click);
  mnuRenum = AddItem(file, "mnuRenum", "Renumber", &frmMainMenu::mnuRenum_Click);
  AddSeparator(file, "mnuNullF1");
  AddItem(file, "mnuExit", "E&xit", &frmMainMenu::mnuExit_Click);

  QMenu* edit = AddMenu(nullptr, "mnuEdit", "&Edit");
  AddItem(edit, "mnuSelZone", "Select Zone...", &frmMainMenu::mnuSelZone_Click);
  AddItem(edit, "mnuSelAll", "Select All", &frmMainMenu::mnuSelAll_Click);
  AddSeparator(edit, "mnuNullE0");
  AddItem(edit, "mnuReset", "Reset View", &frmMainMenu::mnuReset_Click);
  AddItem(edit, "mnuCentre", "ReCentre", &frmMainMenu::mnuCentre_Click);
  AddItem(edit, "mnuOrigin", "Set Origin...");
  AddSeparator(edit, "mnuNullE1");
  AddItem(edit, "mnuSpin", "Spin...");
  AddItem(edit, "mnuRock", "Rock...");
  AddSeparator(edit, "mnuNullE2");
  AddItem(edit, "mnuExamine", "Geometry...");

  QMenu* display = AddMenu(nullptr, "mnuDisplay", "&Display");
  AddItem(display, "mnuDispWire", "&Wireframe...");
  AddItem(display, "mnuDispSpace", "&Spacefill...");
  AddItem(display, "mnuDispBack", "&Backbone...");
  AddItem(display, "mnuDispRibbon", "&Ribbons...");
  AddItem(display, "mnuDispStrand", "S&trands...");
  AddItem(display, "mnuDots", "&Dots...");
  AddSeparator(display, "mnuNullD0");
  AddItem(display, "mnuDispStick", "Stick Bonds", &frmMainMenu::mnuDispStick_Click);
  AddItem(display, "mnuBallStick", "Ball && Stick", &frmMainMenu::mnuBallStick_Click);
  AddItem(display, "mnuBallWire", "Ball && Wire", &frmMainMenu::mnuBallWire_Click);
  AddSeparator(display, "mnuNullD1");
  mnuDispSSBond = AddToggle(display, "mnuDispSSBond", "SSBonds", &frmMainMenu::mnuDispSSBond_Click);
  mnuDispHBond = AddToggle(display, "mnuDispHBond", "HBonds", &frmMainMenu::mnuDispHBond_Click);
  AddSeparator(display, "mnuNullD2");
  mnuOverlay = AddToggle(display, "mnuOverlay", "Overlay", &frmMainMenu::mnuOverlay_Click);

  QMenu* colour = AddMenu(nullptr, "mnuColour", "&Colour");
  AddItem(colour, "mnuColCPK", "By Atom Type", &frmMainMenu::mnuColCPK_Click);
  QMenu* byResidueType = AddMenu(colour, "mnuColRes", "By Residue Type");
  AddItem(byResidueType, "mnuColAmino", "Amino Colours", &frmMainMenu::mnuColAmino_Click);
  AddItem(byResidueType, "mnuColShapely", "Shapely Colours", &frmMainMenu::mnuColShapely_Click);
  AddItem(colour, "mnuColGroup", "By Residue Number", &frmMainMenu::mnuColGroup_Click);
  AddItem(colour, "mnuColChain", "By Chain/Segment", &frmMainMenu::mnuColChain_Click);
  AddItem(colour, "mnuStructure", "By Structure", &frmMainMenu::mnuStructure_Click);
  AddItem(colour, "mnuColTemp", "By Temperature", &frmMainMenu::mnuColTemp_Click);
  AddItem(colour, "mnuColUser", "By PDB Records", &frmMainMenu::mnuColUser_Click);
  AddItem(colour, "mnuColOffset", "By HBond Offset", &frmMainMenu::mnuColOffset_Click);
  AddSeparator(colour, "mnuNullC0");
  AddItem(colour, "mnuColAtom", "Atoms...");
  AddItem(colour, "mnuColBond", "Bonds...");
  AddItem(colour, "mnuColBack", "Backbone...");
  AddItem(colour, "mnuColRibbon", "Ribbons...");
  AddItem(colour, "mnuColSSBond", "SSBonds...");
  AddItem(colour, "mnuColHBond", "HBonds...");
  AddItem(colour, "mnuColDots", "Dots...");

  QMenu* exportMenu = AddMenu(nullptr, "mnuExport", "E&xport");
  for (int index = 0; index < 6; ++index)
    AddArrayItem(exportMenu, "mnuExportImage", index,
                 QString::fromLatin1(kExportImageCaptions[index]),
                 &frmMainMenu::mnuExportImage_Click);
  AddSeparator(exportMenu, "mnuNullX0");
  for (int index = 0; index < 2; ++index)
    AddArrayItem(exportMenu, "mnuExportScript", index,
                 QString::fromLatin1(kExportScriptCaptions[index]),
                 &frmMainMenu::mnuExportScript_Click);

  QMenu* options = AddMenu(nullptr, "mnuOptions", "&Options");
  AddItem(options, "mnuSlab", "Slabbing...");
  AddItem(options, "mnuRender", "Rendering...");
  AddItem(options, "mnuBack", "Background...");
  AddSeparator(options, "mnuNullO1");
  mnuAxes = AddToggle(options, "mnuAxes", "Co-ord Axes", &frmMainMenu::mnuAxes_Click);
  mnuBound = AddToggle(options, "mnuBound", "Bounding Box", &frmMainMenu::mnuBound_Click);
  mnuCell = AddToggle(options, "mnuCell", "Unit Cell", &frmMainMenu::mnuCell_Click);
  AddSeparator(options, "mnuNullO2");
  QMenu* mouse = AddMenu(options, "mnuMouse", "Mouse");
  AddItem(mouse, "mnuMouseR", "Vormak", &frmMainMenu::mnuMouseR_Click);
  AddItem(mouse, "mnuMouseQ", "Quanta", &frmMainMenu::mnuMouseQ_Click);
  AddItem(mouse, "mnuMouseI", "Insight", &frmMainMenu::mnuMouseI_Click);
  QMenu* strands = AddMenu(options, "mnuStrandS", "Strands");
  for (int index : {1, 2, 3, 4, 5, 9})
    AddArrayItem(strands, "mnuStrandSet", index, vlink::NumText(index),
                 &frmMainMenu::mnuStrandSet_Click);
  QMenu* ssBonds = AddMenu(options, "mnuSSOpt", "SSBonds");
  AddItem(ssBonds, "mnuSOptS", "Sidechain", &frmMainMenu::mnuSOptS_Click);
  AddItem(ssBonds, "mnuSOptB", "Backbone", &frmMainMenu::mnuSOptB_Click);
  QMenu* hBonds = AddMenu(options, "mnuHOpt", "HBonds");
  AddItem(hBonds, "mnuHOptS", "Sidechain", &frmMainMenu::mnuHOptS_Click);
  AddItem(hBonds, "mnuHOptB", "Backbone", &frmMainMenu::mnuHOptB_Click);

  QMenu* help = AddMenu(nullptr, "mnuHelp", "&Help");
  AddItem(help, "mnuAbout", "About Vorlix", &frmMainMenu::mnuAbout_Click);
  AddItem(help, "mnuManual", "User Manual", &frmMainMenu::mnuManual_Click);
}

QMenu* frmMainMenu::AddMenu(QMenu* parent, const char* name, const char* caption) {
  const QString text = QString::fromLatin1(caption);
  QMenu* menu = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* frmMainMenu::AddItem(QMenu* menu, const char* name, const char* caption,
                              void (frmMainMenu::*handler)()) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(QString::fromLatin1(name));
  if (handler) connect(item, &QAction::triggered, this, handler);
  return item;
}

QAction* frmMainMenu::AddToggle(QMenu* menu, const char* name, const char* caption,
                                void (frmMainMenu::*handler)()) {
  QAction* item = AddItem(menu, name, caption, handler);
  item->setCheckable(true);
  return item;
}

void frmMainMenu::AddArrayItem(QMenu* menu, const char* name, int index, const QString& caption,
                               void (frmMainMenu::*handler)(int)) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name) + QLatin1Char('_') + vlink::NumText(index));
  connect(item, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
}

void frmMainMenu::AddSeparator(QMenu* menu, const char* name) {
  menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

void frmMainMenu::InitSharedState() { vlink::InitSharedState(state_); }

void frmMainMenu::ResetStatusPanel() {
  labMoleculeName->setText(kResetMoleculeName);
  labSelectedCount->setText(kResetSelectedCount);
  labPickAtom->setText(kResetPickAtom);
}

bool frmMainMenu::StartViewer() {
  // The arguments go to the viewer as a list, unchanged and in order: no shell re-splits them.
  const QString program = platform_.programDir + QLatin1Char('/') + kViewerProgram;
  if (!platform_.starter.start(program, platform_.arguments)) return false;

  // The viewer joins the bus a little after it has started, so the first contact is retried
  // for a bounded time; a viewer that has already exited is not waited for.
  const QDeadlineTimer deadline(platform_.viewerStartBound);
  while (!command_.Open(vlink::ViewerTopic)) {
    if (platform_.starter.hasExited() || deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return command_.SendCommand(kMenusOff);
}

void frmMainMenu::InitStatusLinks() {
  for (auto [link, item] : {std::pair{&ddeSelect_, "Count"}, std::pair{&ddePick_, "Pick"},
                            std::pair{&ddeCoord_, "PickXYZ"}, std::pair{&ddeName_, "Name"}}) {
    link->setMode(vlink::LinkMode::None);
    link->setTopic(vlink::ViewerTopic);
    link->setItem(QString::fromLatin1(item));
  }
  ddeName_.setMode(vlink::LinkMode::Automatic);
}

void frmMainMenu::RegisterHelp() {
  helpFile_ = platform_.programDir + QLatin1Char('/') + kHelpFile;
  auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
  connect(f1, &QShortcut::activated, this, &frmMainMenu::OpenHelp);
}

void frmMainMenu::OpenHelp() { platform_.help.open(helpFile_); }

void frmMainMenu::txtCommandLine_Enter() {
  const QString text = txtCommandLine->text();
  if (!text.isEmpty()) {
    history_.add(text);
    SendCommand(text);
  }
  txtCommandLine->clear();
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtCommandLine && event->type() == QEvent::KeyPress)
    return txtCommandLine_KeyDown(static_cast<QKeyEvent*>(event)->key());
  return QMainWindow::eventFilter(watched, event);
}

// Up and Down walk through the commands typed in this run; every other key edits the box.
bool frmMainMenu::txtCommandLine_KeyDown(int key) {
  std::optional<QString> line;
  if (key == Qt::Key_Up)
    line = history_.older(txtCommandLine->text());
  else if (key == Qt::Key_Down)
    line = history_.newer();
  else
    return false;
  if (line) txtCommandLine->setText(*line);
  return true;
}

// A new name (also the same name, asked for again) is counted afresh: the count answer
// decides whether a molecule is there.
void frmMainMenu::ddeName_ValueArrived(const QString& value) {
  labMoleculeName->setText(value.isEmpty() ? kResetMoleculeName : kStatusMoleculeName + value);
  ddeSelect_.setMode(vlink::LinkMode::None);
  ddeSelect_.setMode(vlink::LinkMode::Manual);
  ddeSelect_.request();
}

void frmMainMenu::ddeSelect_ValueArrived(const QString& value) {
  const std::optional<qint32> count = mainmenu::ParseCount(value);
  if (!count) return;  // not a count: the panel and the links stay as they are
  if (ddeSelect_.mode() == vlink::LinkMode::Automatic) {
    // The selection changed; the total stays the count taken when the molecule appeared.
    labSelectedCount->setText(kStatusSelectedCount + vlink::NumText(*count) + QLatin1Char('/') +
                              vlink::NumText(state_.AtomCount));
    return;
  }
  state_.AtomCount = *count;
  if (state_.AtomCount > 0) {
    const QString total = vlink::NumText(state_.AtomCount);
    labSelectedCount->setText(kStatusSelectedCount + total + QLatin1Char('/') + total);
    // Entering automatic mode delivers the count again at once, as a selection count.
    ddeSelect_.setMode(vlink::LinkMode::Automatic);
    ddeCoord_.setMode(vlink::LinkMode::Manual);
    ddePick_.setMode(vlink::LinkMode::Notify);
  } else {
    ddeSelect_.setMode(vlink::LinkMode::None);
    ddeCoord_.setMode(vlink::LinkMode::None);
    ddePick_.setMode(vlink::LinkMode::None);
    ResetStatusPanel();
  }
}

void frmMainMenu::ddePick_ValueArrived(const QString& value) {
  labPickAtom->setText(value.isEmpty() ? kResetPickAtom : kStatusPickAtom + value);
}

void frmMainMenu::ddePick_ItemChanged() {
  // Without a fresh answer an earlier pick would be handed on as if it were new.
  if (!ddePick_.request()) return;
  const mainmenu::PickHandler handler = mainmenu::ChoosePickHandler(state_);
  if (handler == mainmenu::PickHandler::None) return;
  // A value that arrives meanwhile is the one handed on.
  QCoreApplication::processEvents();
  const QString pick = ddePick_.value();
  if (pick.isEmpty()) return;
  switch (handler) {
    case mainmenu::PickHandler::Select:
      SelectByPick(pick);
      break;
    case mainmenu::PickHandler::Examine:
      ExaminePick(pick);
      break;
    case mainmenu::PickHandler::Centre:
      CentrePick(pick);
      break;
    case mainmenu::PickHandler::None:
      break;
  }
}

void frmMainMenu::SelectByPick(const QString& pick) {
  selection::SelectByPick(command_, state_, pick);
}

void frmMainMenu::ExaminePick(const QString& /*pick*/) {
  // Filled in with the Geometry dialog.
}

void frmMainMenu::CentrePick(const QString& /*pick*/) {
  // Filled in with the Origin dialog.
}

void frmMainMenu::closeEvent(QCloseEvent* event) {
  ShutDownByUser();
  event->accept();
}

void frmMainMenu::ShutDownByUser() {
  if (ending_) return;
  SendCommand(kQuit);
  EndProgram();
}

void frmMainMenu::ddeName_LinkClosed() { EndProgram(); }

void frmMainMenu::EndProgram() {
  if (ending_) return;
  ending_ = true;
  emit programEnded();
}

// Cancelling sends nothing: the command would go without its file name.
bool frmMainMenu::SendChosenFile(const FileChoice& choice) {
  const platform::FileDialogResult chosen = platform_.files.choose(this, choice.request);
  if (chosen.fileName.isEmpty() || !AcceptFileName(chosen.fileName)) return false;
  SendCommand(choice.commandFor(chosen));
  return true;
}

// A file name goes into a command unquoted, so one that would break the command is refused,
// and the user is told which file it was.
bool frmMainMenu::AcceptFileName(const QString& fileName) {
  if (IsSendableFileName(fileName)) return true;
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
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void frmMainMenu::dropEvent(QDropEvent* event) {
  const QString fileName = DroppedFile(event->mimeData());
  if (fileName.isEmpty()) return;
  event->acceptProposedAction();
  // The program the file was dragged from waits until the drop is over: load after that.
  QMetaObject::invokeMethod(
      this, [this, fileName] { LoadDroppedFile(fileName); }, Qt::QueuedConnection);
}

void frmMainMenu::LoadDroppedFile(const QString& fileName) {
  if (AcceptFileName(fileName)) SendCommand(LoadCommandFor(fileName));
}

// Negates the flag and shows it as the item's check mark; returns the new value.
bool frmMainMenu::Toggle(bool& flag, QAction* item) {
  flag = !flag;
  item->setChecked(flag);
  return flag;
}

void frmMainMenu::mnuFile_Opening() {
  const bool moleculeLoaded = state_.AtomCount > 0;
  for (QAction* item : {mnuPrint, mnuSave, mnuInfo, mnuSeq, mnuStruct, mnuRenum})
    item->setEnabled(moleculeLoaded);
}

void frmMainMenu::mnuOpen_Click() { SendChosenFile(kOpenMolecule); }

void frmMainMenu::mnuScript_Click() {
  // The script may have loaded or closed a molecule, whatever the viewer answered:
  // asking for the name again refreshes the whole panel.
  if (SendChosenFile(kRunScript)) ddeName_.request();
}

void frmMainMenu::mnuClipboard_Click() { SendCommand(kClipboard); }
void frmMainMenu::mnuPrint_Click() { SendCommand(kPrint); }
void frmMainMenu::mnuSave_Click() { SendChosenFile(kSaveMolecule); }
void frmMainMenu::mnuClose_Click() { SendCommand(kCloseMolecule); }
void frmMainMenu::mnuInfo_Click() { SendCommand(kInformation); }
void frmMainMenu::mnuSeq_Click() { SendCommand(kSequence); }
void frmMainMenu::mnuStruct_Click() { SendCommand(kStructure); }
void frmMainMenu::mnuRenum_Click() { SendCommand(kRenumber); }
void frmMainMenu::mnuExit_Click() { ShutDownByUser(); }

void frmMainMenu::mnuSelZone_Click() {
  selection::OpenSelectDialog(selectionDialogs_.selectDialog, command_, state_, this);
}

void frmMainMenu::mnuSelAll_Click() { SendCommand(kSelectAll); }
void frmMainMenu::mnuReset_Click() { SendCommand(kResetView); }
void frmMainMenu::mnuCentre_Click() { SendCommand(kReCentre); }

void frmMainMenu::mnuDispStick_Click() {
  SendCommand(OneClickStyle(kStickOff, kStickBonds, state_.OverlayMode));
}
void frmMainMenu::mnuBallStick_Click() {
  SendCommand(OneClickStyle(kBallOff, kBallAndStick, state_.OverlayMode));
}
void frmMainMenu::mnuBallWire_Click() {
  SendCommand(OneClickStyle(kBallOff, kBallAndWire, state_.OverlayMode));
}
void frmMainMenu::mnuDispSSBond_Click() {
  SendCommand(Switch("[ssbonds ", Toggle(state_.ShowSSBonds, mnuDispSSBond)));
}
void frmMainMenu::mnuDispHBond_Click() {
  SendCommand(Switch("[hbonds ", Toggle(state_.ShowHBonds, mnuDispHBond)));
}
void frmMainMenu::mnuOverlay_Click() { Toggle(state_.OverlayMode, mnuOverlay); }

void frmMainMenu::mnuColCPK_Click() { SendCommand(kColourByAtomType); }
void frmMainMenu::mnuColAmino_Click() { SendCommand(kColourAmino); }
void frmMainMenu::mnuColShapely_Click() { SendCommand(kColourShapely); }
void frmMainMenu::mnuColGroup_Click() { SendCommand(kColourByResidueNumber); }
void frmMainMenu::mnuColChain_Click() { SendCommand(kColourByChain); }
void frmMainMenu::mnuStructure_Click() { SendCommand(kColourByStructure); }
void frmMainMenu::mnuColTemp_Click() { SendCommand(kColourByTemperature); }
void frmMainMenu::mnuColUser_Click() { SendCommand(kColourByRecords); }
void frmMainMenu::mnuColOffset_Click() { SendCommand(kColourByHBondOffset); }

void frmMainMenu::mnuExportImage_Click(int index) { SendChosenFile(kExportImage[index]); }
void frmMainMenu::mnuExportScript_Click(int index) { SendChosenFile(ExportScriptChoice(index)); }

void frmMainMenu::mnuAxes_Click() {
  SendCommand(Switch("[set axes ", Toggle(state_.ShowAxes, mnuAxes)));
}
void frmMainMenu::mnuBound_Click() {
  SendCommand(Switch("[set boundbox ", Toggle(state_.ShowBoundBox, mnuBound)));
}
void frmMainMenu::mnuCell_Click() {
  SendCommand(Switch("[set unitcell ", Toggle(state_.ShowUnitCell, mnuCell)));
}
void frmMainMenu::mnuMouseR_Click() { SendCommand(kMouseVormak); }
void frmMainMenu::mnuMouseQ_Click() { SendCommand(kMouseQuanta); }
void frmMainMenu::mnuMouseI_Click() { SendCommand(kMouseInsight); }
void frmMainMenu::mnuStrandSet_Click(int index) { SendCommand(StrandsCommand(index)); }
void frmMainMenu::mnuSOptS_Click() { SendCommand(kSSBondsSidechain); }
void frmMainMenu::mnuSOptB_Click() { SendCommand(kSSBondsBackbone); }
void frmMainMenu::mnuHOptS_Click() { SendCommand(kHBondsSidechain); }
void frmMainMenu::mnuHOptB_Click() { SendCommand(kHBondsBackbone); }

void frmMainMenu::mnuAbout_Click() {
  if (!aboutBox_) aboutBox_ = new frmAbout(this);
  aboutBox_->exec();
}

void frmMainMenu::mnuManual_Click() { OpenHelp(); }
