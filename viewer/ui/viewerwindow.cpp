// SPDX-License-Identifier: BSD-3-Clause
#include "ui/viewerwindow.h"

#include "commands/interpreter.h"
#include "platform/dbus/RemoteControlNames.h"
#include "ui/service.h"
#include "ui/viewwidget.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace vorlix {

namespace dbus = platform::dbus;

// Builds the widgets, fills them from the interpreter's present state and only then connects its
// signals. Changes made before the connections exist are not delivered, so the title and the
// status line have to be read here.
ViewerWindow::ViewerWindow(Interpreter& interpreter, QWidget* parent)
    : QMainWindow(parent),
      interpreter_(interpreter),
      view_(new ViewWidget(interpreter, this)),
      message_(new QLabel(this)),
      problem_(new QLabel(this)),
      pick_(new QLabel(this)),
      textDock_(new QDockWidget(this)),
      text_(new QPlainTextEdit(textDock_)) {
  // The molecule may have been loaded before the window was made, from the command line.
  showName(interpreter_.item(dbus::kItemName).value_or(QString()));
  setCentralWidget(view_);
  resize(800, 640);

  text_->setReadOnly(true);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  textDock_->setObjectName(QStringLiteral("text"));
  textDock_->setWidget(text_);
  // Closable is the one feature given, so the pane can be closed but neither dragged to another
  // edge nor floated.
  textDock_->setFeatures(QDockWidget::DockWidgetClosable);
  addDockWidget(Qt::BottomDockWidgetArea, textDock_);
  // Stays hidden until showText has something to put in it.
  textDock_->hide();

  message_->setObjectName(QStringLiteral("message"));
  pick_->setObjectName(QStringLiteral("pick"));
  problem_->setObjectName(QStringLiteral("startupProblem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("font-weight: bold"));
  problem_->hide();
  // Both labels have stretch 1 and share the line while a start-up problem is shown; once hidden,
  // this one takes no room and the message gets it all.
  statusBar()->addWidget(problem_, 1);
  statusBar()->addWidget(message_, 1);
  statusBar()->addPermanentWidget(pick_);
  message_->setText(interpreter_.status());

  buildMenus();

  connect(&interpreter_, &Interpreter::itemChanged, this,
          [this](const QString& item, const QString& value) {
            if (item == dbus::kItemStatus)
              showStatus(value);
            else if (item == dbus::kItemPick)
              pick_->setText(value.isEmpty() ? QString() : tr("Picked %1").arg(value));
            else if (item == dbus::kItemName)
              showName(value);
          });
  // The flag lasts until the next status arrives, where showStatus reads and clears it.
  connect(&interpreter_, &Interpreter::menusShown, this, [this](bool visible) {
    menuBar()->setVisible(visible);
    menusToggled_ = true;
  });
  connect(&interpreter_, &Interpreter::textShown, this, &ViewerWindow::showText);
  // Changes are drawn with the next paint; an answered Execute draws at once.
  connect(&interpreter_, &Interpreter::sceneChanged, view_, qOverload<>(&QWidget::update));
}

void ViewerWindow::drawAfterAnswers(RemoteControlService& service) {
  // repaint() paints before it returns, where update() would only queue a paint. The new picture
  // is therefore drawn inside the service's emit of answered, ahead of the held item changes.
  connect(&service, &RemoteControlService::answered, view_, qOverload<>(&QWidget::repaint));
}

void ViewerWindow::buildMenus() {
  // The text is captured by value because the action runs long after this function has returned.
  const auto command = [this](QMenu* menu, const QString& caption, const QString& text) {
    menu->addAction(caption, this, [this, text] { interpreter_.execute(text); });
  };
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open..."), this, &ViewerWindow::openFile);
  command(file, tr("&Information"), QStringLiteral("[show information]"));
  command(file, tr("&Sequence"), QStringLiteral("[show sequence]"));
  command(file, tr("&Close"), QStringLiteral("[zap]"));
  file->addSeparator();
  command(file, tr("&Quit"), QStringLiteral("[quit]"));

  QMenu* display = menuBar()->addMenu(tr("&Display"));
  // Sent ahead of each Display entry's own commands, so that what an earlier entry turned on does
  // not linger. It leaves the wireframe alone, hence every entry sets that itself. The order
  // matters: Ball & Stick ends in "[wireframe 40][spacefill 120]", and its spacefill must come
  // after the "[spacefill off]" in here.
  const QString plain = QStringLiteral(
      "[select all][spacefill off][ribbons off][strands off][backbone off][dots off]");
  command(display, tr("&Wireframe"), plain + QStringLiteral("[wireframe on]"));
  command(display, tr("S&ticks"), plain + QStringLiteral("[wireframe 80]"));
  command(display, tr("&Ball && Stick"), plain + QStringLiteral("[wireframe 40][spacefill 120]"));
  command(display, tr("S&pacefill"), plain + QStringLiteral("[wireframe off][spacefill on]"));
  command(display, tr("B&ackbone"), plain + QStringLiteral("[wireframe off][backbone 80]"));
  command(display, tr("&Ribbons"), plain + QStringLiteral("[wireframe off][ribbons on]"));
  command(display, tr("&Strands"), plain + QStringLiteral("[wireframe off][strands on]"));

  QMenu* colours = menuBar()->addMenu(tr("&Colours"));
  command(colours, tr("By &Element"), QStringLiteral("[select all][colour cpk]"));
  command(colours, tr("By &Chain"), QStringLiteral("[select all][colour chain]"));
  command(colours, tr("By &Structure"), QStringLiteral("[select all][colour structure]"));
  command(colours, tr("By &Residue Number"), QStringLiteral("[select all][colour group]"));
  command(colours, tr("By &Temperature"), QStringLiteral("[select all][colour temperature]"));

  QMenu* view = menuBar()->addMenu(tr("&View"));
  command(view, tr("&Reset"), QStringLiteral("[reset]"));
  command(view, tr("&Axes"), QStringLiteral("[set axes on]"));
  command(view, tr("&No Axes"), QStringLiteral("[set axes off]"));
}

void ViewerWindow::openFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Open Molecule"), QString(),
      tr("Molecules (*.pdb *.ent *.alc *.mol2 *.syb *.mdl *.mol *.sdf *.xyz);;All files (*)"));
  // The path is empty when the dialog is cancelled, and nothing is loaded then. The command goes
  // to executeCommand without brackets, unlike the bracketed texts that the menu entries give to
  // execute.
  if (!path.isEmpty()) interpreter_.executeCommand(QStringLiteral("load ") + path);
}

void ViewerWindow::showStartupProblem(const QString& reason) {
  problem_->setText(tr("Could not open the file given at start: %1").arg(reason));
  problem_->show();
}

void ViewerWindow::showName(const QString& name) {
  // An empty name, as when no molecule is loaded, leaves the bare program name; "crambin" gives
  // "Vorlix - crambin".
  setWindowTitle(name.isEmpty() ? QStringLiteral("Vorlix")
                                : QStringLiteral("Vorlix - %1").arg(name));
}

// Runs for each announced status and does three things: shows it, decides whether the start-up
// problem has had its time, and brings an open text pane up to date.
void ViewerWindow::showStatus(const QString& status) {
  message_->setText(status);
  // The front end hides the menus as soon as it starts; that alone leaves a start-up
  // problem in sight, anything else the user does replaces it.
  const bool onlyMenus = menusToggled_ && status.startsWith(QLatin1String("Menus "));
  // Cleared on every status, so one toggle of the menus excuses one status at most. A text that
  // starts with "Menus " without a toggle before it removes the problem like any other.
  menusToggled_ = false;
  // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
  // the window has yet to be shown, and the problem would then outlast the status that should
  // remove it.
  if (!onlyMenus && !problem_->isHidden()) {
    problem_->clear();
    problem_->hide();
  }
  // An open text pane follows the molecule: new text after a load, none after a zap. It is
  // set only when it changes, so the place the user scrolled to stays.
  if (!textDock_->isHidden() && !textKind_.isEmpty()) {
    // The text is asked for again by the kind that showText stored.
    const QString text = interpreter_.describe(textKind_);
    if (text != shownText_) setText(text);
  }
}

// Keeps shownText_ equal to what the pane holds. Text put into the pane by another route would
// defeat the comparison in showStatus.
void ViewerWindow::setText(const QString& text) {
  shownText_ = text;
  text_->setPlainText(text);
}

void ViewerWindow::showText(const QString& title, const QString& text) {
  // The lower-cased title doubles as the kind that showStatus later hands to describe, so
  // "Sequence" is kept as "sequence". A new title must therefore still be a kind that describe
  // knows.
  textKind_ = title.toLower();
  textDock_->setWindowTitle(title);
  setText(text);
  textDock_->show();
}

}  // namespace vorlix
