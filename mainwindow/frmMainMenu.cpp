#include "frmMainMenu.h"

#include "platform/HelpOpener.h"
#include "platform/ProgramStarter.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QThread>

namespace {

// Wire strings of the main window's own start and end.
const QString kMenusOff = QStringLiteral("[set menus off]");
const QString kQuit = QStringLiteral("[quit]");

const QString kViewerProgram = QStringLiteral("vorlix");
const QString kHelpFile = QStringLiteral("vorlix.html");

const QString kResetMoleculeName = QStringLiteral("Molecule Name: None");
const QString kResetSelectedCount = QStringLiteral("Atoms Selected: 0/0");
const QString kResetPickAtom = QStringLiteral("Pick Atom: None");

// Places are kept in twips, as the window was laid out; 15 twips make one pixel.
QRect twips(int left, int top, int width, int height) {
  return {left / 15, top / 15, width / 15, height / 15};
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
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
  ddeName_.setObjectName(QStringLiteral("ddeName"));
  ddeSelect_.setObjectName(QStringLiteral("ddeSelect"));
  ddePick_.setObjectName(QStringLiteral("ddePick"));
  ddeCoord_.setObjectName(QStringLiteral("ddeCoord"));

  ccMainPanel = new QFrame(this);
  ccMainPanel->setObjectName(QStringLiteral("ccMainPanel"));
  ccMainPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  setCentralWidget(ccMainPanel);
  setFixedSize(twips(0, 0, 6615, 1755).size());

  labMoleculeName = makeLabel(ccMainPanel, "labMoleculeName", kResetMoleculeName,
                              twips(120, 120, 6375, 255));
  labSelectedCount = makeLabel(ccMainPanel, "labSelectedCount", kResetSelectedCount,
                               twips(120, 480, 6375, 255));
  labPickAtom =
      makeLabel(ccMainPanel, "labPickAtom", kResetPickAtom, twips(120, 840, 6375, 255));
  labPrompt = makeLabel(ccMainPanel, "labPrompt", QStringLiteral("Vormak>"),
                        twips(120, 1305, 870, 240));

  ccEntryPanel = new QFrame(ccMainPanel);
  ccEntryPanel->setObjectName(QStringLiteral("ccEntryPanel"));
  ccEntryPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ccEntryPanel->setGeometry(twips(1020, 1200, 5445, 405));

  txtCommandLine = new QLineEdit(ccEntryPanel);
  txtCommandLine->setObjectName(QStringLiteral("txtCommandLine"));
  txtCommandLine->setGeometry(twips(15, 15, 5415, 375));
  txtCommandLine->setFrame(false);
  connect(txtCommandLine, &QLineEdit::returnPressed, this, &frmMainMenu::txtCommandLine_Enter);
  setFocusProxy(txtCommandLine);

  connect(&ddeName_, &vlink::ViewerLink::linkClosed, this, &frmMainMenu::ddeName_LinkClosed);
}

frmMainMenu::~frmMainMenu() = default;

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
  if (!text.isEmpty()) SendCommand(text);
  txtCommandLine->clear();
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
