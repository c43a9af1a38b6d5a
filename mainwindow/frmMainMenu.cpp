// SPDX-License-Identifier: BSD-3-Clause
#include "frmMainMenu.h"

#include "StatusRules.h"
#include "dialogs/Controls.h"
#include "dialogs/Twips.h"
#include "dialogs/colour/ColourDialogs.h"
#include "dialogs/file/FileDialogs.h"
#include "dialogs/measure/MeasureDialogs.h"
#include "dialogs/representation/RepresentationDialogs.h"
#include "dialogs/selection/SelectionCommands.h"
#include "dialogs/selection/SelectionDialogs.h"
#include "dialogs/view/ViewDialogs.h"
#include "link/NumText.h"
#include "platform/ProgramStarter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QShortcut>

namespace mainwindow {

namespace {

// Wire strings of start-up and shut-down, and the texts of the status panel.
const QString kMenusOff = QStringLiteral("[set menus off]");
const QString kQuit = QStringLiteral("[quit]");

const QString kStatusMoleculeName = QStringLiteral("Molecule Name: ");
const QString kStatusSelectedCount = QStringLiteral("Atoms Selected: ");
const QString kStatusPickAtom = QStringLiteral("Pick Atom: ");
const QString kResetMoleculeName = kStatusMoleculeName + QStringLiteral("None");
const QString kResetSelectedCount = kStatusSelectedCount + QStringLiteral("0/0");
const QString kResetPickAtom = kStatusPickAtom + QStringLiteral("None");

}  // namespace

QString viewerProgramFor(const QString& programDir) {
  return programDir + QStringLiteral("/vorlix");
}

frmMainMenu::frmMainMenu(platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      command_(platform.transport),
      ddeName_(platform.transport),
      ddeSelect_(platform.transport),
      ddePick_(platform.transport),
      ddeCoord_(platform.transport),
      selectionDialogs_(std::make_unique<selection::SelectionDialogs>(command_, state_, this)),
      representationDialogs_(std::make_unique<representation::RepresentationDialogs>(
          command_, state_, *selectionDialogs_, this)),
      colourDialogs_(std::make_unique<colour::ColourDialogs>(
          command_, state_, selectionDialogs_->selectDialog, this)),
      measureDialogs_(std::make_unique<measure::MeasureDialogs>(state_, ddeCoord_, this)),
      viewDialogs_(std::make_unique<view::ViewDialogs>(command_, state_, platform.transport,
                                                       selectionDialogs_->selectDialog, this)),
      fileDialogs_(std::make_unique<file::FileDialogs>(command_, this)) {
  setObjectName(QStringLiteral("frmMainMenu"));
  setWindowTitle(QStringLiteral("Vormak Main Menu"));
  setWindowIcon(QIcon(QStringLiteral(":/vorlix/vorlix.xpm")));
  // A fixed frame: a title bar, the control menu, minimize and close, but no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  move(dialogs::twips(2730, 2010, 0, 0).topLeft());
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
  ccMainPanel->setFixedSize(dialogs::twips(0, 0, 6615, 1755).size());
  setCentralWidget(ccMainPanel);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The three status lines and the prompt, at their places in the panel.
  auto statusLabel = [this](const char* name, const QString& text, const QRect& place) {
    return dialogs::placed(dialogs::label(ccMainPanel, QLatin1String(name), text), place);
  };
  labMoleculeName =
      statusLabel("labMoleculeName", kResetMoleculeName, dialogs::twips(120, 120, 6375, 255));
  labSelectedCount =
      statusLabel("labSelectedCount", kResetSelectedCount, dialogs::twips(120, 480, 6375, 255));
  labPickAtom = statusLabel("labPickAtom", kResetPickAtom, dialogs::twips(120, 840, 6375, 255));
  labPrompt =
      statusLabel("labPrompt", QStringLiteral("Vormak>"), dialogs::twips(120, 1305, 870, 240));

  ccEntryPanel = new QFrame(ccMainPanel);
  ccEntryPanel->setObjectName(QStringLiteral("ccEntryPanel"));
  ccEntryPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ccEntryPanel->setGeometry(dialogs::twips(1020, 1200, 5445, 405));

  txtCommandLine = new QLineEdit(ccEntryPanel);
  txtCommandLine->setObjectName(QStringLiteral("txtCommandLine"));
  txtCommandLine->setGeometry(dialogs::twips(15, 15, 5415, 375));
  txtCommandLine->setFrame(false);
  // Files dropped on the command line load like those dropped anywhere else on the window.
  txtCommandLine->setAcceptDrops(false);
  txtCommandLine->installEventFilter(this);
  connect(txtCommandLine, &QLineEdit::returnPressed, this, &frmMainMenu::txtCommandLine_Enter);
  setFocusProxy(txtCommandLine);
  // The prompt names the command line; a screen reader reads it from the field itself, as the
  // two sit in different panels.
  labPrompt->setBuddy(txtCommandLine);
  txtCommandLine->setAccessibleName(labPrompt->text());
  for (QWidget* widget : std::initializer_list<QWidget*>{labMoleculeName, labSelectedCount,
                                                         labPickAtom, labPrompt, txtCommandLine})
    widget->setFont(arial);
  setAcceptDrops(true);

  buildMenus();

  connect(&ddeName_, &vlink::ViewerLink::valueArrived, this, &frmMainMenu::ddeName_ValueArrived);
  connect(&ddeName_, &vlink::ViewerLink::linkClosed, this, &frmMainMenu::ddeName_LinkClosed);
  connect(&ddeSelect_, &vlink::ViewerLink::valueArrived, this,
          &frmMainMenu::ddeSelect_ValueArrived);
  connect(&ddePick_, &vlink::ViewerLink::valueArrived, this, &frmMainMenu::ddePick_ValueArrived);
  connect(&ddePick_, &vlink::ViewerLink::itemChanged, this, &frmMainMenu::ddePick_ItemChanged);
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
  // A viewer the program launched before the window was made is that start.
  if (!platform_.starter.start(viewerProgramFor(platform_.programDir), platform_.arguments))
    return false;

  // The viewer joins the bus a little after it has started: the conversation opens as soon as
  // it is there, within a bound; a viewer that has exited is not waited for, and a program
  // other than the one started here is never spoken to.
  const QDeadlineTimer deadline(platform_.viewerStartBound);
  const auto exited = [this] { return platform_.starter.hasExited(); };
  if (command_.awaitViewer(vlink::ViewerTopic, deadline, exited) != platform::PeerWait::Ready)
    return false;
  return command_.open(vlink::ViewerTopic) && command_.SendCommand(kMenusOff);
}

void frmMainMenu::InitStatusLinks() {
  namespace names = platform::dbus;
  for (auto [link, item] :
       {std::pair{&ddeSelect_, &names::kItemCount}, std::pair{&ddePick_, &names::kItemPick},
        std::pair{&ddeCoord_, &names::kItemPickXYZ}, std::pair{&ddeName_, &names::kItemName}}) {
    link->setMode(vlink::LinkMode::None);
    link->setTopic(vlink::ViewerTopic);
    link->setItem(*item);
  }
  ddeName_.setMode(vlink::LinkMode::Automatic);
}

void frmMainMenu::registerHelp() {
  helpFile_ = helpFileFor(platform_.programDir);
  auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
  connect(f1, &QShortcut::activated, this, &frmMainMenu::openHelp);
}

void frmMainMenu::txtCommandLine_Enter() {
  const QString text = txtCommandLine->text();
  if (!text.isEmpty()) {
    history_.add(text);
    SendCommand(text);
  }
  // setText, unlike clear(), also drops the box's undo steps, which would otherwise keep every
  // command typed in the run.
  txtCommandLine->setText(QString());
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtCommandLine && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab) {
      completeCommandWord();
      return true;  // the command line is the window's only stop: Tab has nowhere else to go
    }
    return walkHistory(key);
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMainMenu::completeCommandWord() {
  const auto completed =
      completion_.complete({txtCommandLine->text(), txtCommandLine->cursorPosition()});
  if (!completed) return;
  txtCommandLine->setText(completed->text);
  txtCommandLine->setCursorPosition(completed->cursor);
}

// Up and Down walk through the commands typed in this run; every other key edits the box.
bool frmMainMenu::walkHistory(int key) {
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
  const std::optional<qint32> count = mainwindow::parseCount(value);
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
  const mainwindow::PickHandler handler = mainwindow::choosePickHandler(state_);
  if (handler == mainwindow::PickHandler::None) return;
  // A value that arrives meanwhile is the one handed on.
  QCoreApplication::processEvents();
  const QString pick = ddePick_.value();
  if (pick.isEmpty()) return;
  switch (handler) {
    case mainwindow::PickHandler::Select:
      SelectByPick(pick);
      break;
    case mainwindow::PickHandler::Examine:
      ExaminePick(pick);
      break;
    case mainwindow::PickHandler::Centre:
      CentrePick(pick);
      break;
    case mainwindow::PickHandler::None:
      break;
  }
}

void frmMainMenu::SelectByPick(const QString& pick) {
  selection::SelectByPick(command_, state_, pick);
}

void frmMainMenu::ExaminePick(const QString& pick) { measure::ExaminePick(*measureDialogs_, pick); }

void frmMainMenu::CentrePick(const QString& pick) { view::CentrePick(*viewDialogs_, pick); }

void frmMainMenu::closeEvent(QCloseEvent* event) {
  shutDownByUser();
  event->accept();
}

void frmMainMenu::shutDownByUser() {
  if (ending_) return;
  SendCommand(kQuit);
  endProgram();
}

void frmMainMenu::ddeName_LinkClosed() { endProgram(); }

void frmMainMenu::endProgram() {
  if (ending_) return;
  ending_ = true;
  // Dialogs whose modal loops the end breaks would otherwise send their closing commands
  // after "[quit]", or to a viewer that has gone.
  command_.stopSending();
  emit programEnded();
}

}  // namespace mainwindow
