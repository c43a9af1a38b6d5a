/*
 * Builds the main window around one interpreter and keeps the two in step. Menu entries send it
 * command texts and the Open dialog sends it a load command; the window does not change its own
 * labels in response. The results come back through the interpreter's signals, which update the
 * status line, the picked atom, the title, the menu bar, the text pane and the drawing.
 */
#include "viewerwindow.h"

#include "interpreter.h"
#include "viewwidget.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace vorlix {

// The status is read once by hand, since only later changes arrive through the connections made at
// the end. The text widget is created inside the dock, and the other widgets are children of the
// window, so Qt deletes them with it.
ViewerWindow::ViewerWindow(Interpreter& interpreter, QWidget* parent)
    : QMainWindow(parent),
      m_interpreter(interpreter),
      m_view(new ViewWidget(interpreter, this)),
      m_message(new QLabel(this)),
      m_pick(new QLabel(this)),
      m_textDock(new QDockWidget(this)),
      m_text(new QPlainTextEdit(m_textDock)) {
  setWindowTitle(QStringLiteral("Vorlix"));
  setCentralWidget(m_view);
  resize(800, 640);

  m_text->setReadOnly(true);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_textDock->setObjectName(QStringLiteral("text"));
  m_textDock->setWidget(m_text);
  // Without the movable and floatable features the pane stays at the bottom edge; the user can
  // only close it.
  m_textDock->setFeatures(QDockWidget::DockWidgetClosable);
  addDockWidget(Qt::BottomDockWidgetArea, m_textDock);
  m_textDock->hide();

  m_message->setObjectName(QStringLiteral("message"));
  m_pick->setObjectName(QStringLiteral("pick"));
  statusBar()->addWidget(m_message, 1);
  // A permanent widget sits at the right end and is not covered by temporary status bar messages.
  statusBar()->addPermanentWidget(m_pick);
  m_message->setText(m_interpreter.status());

  buildMenus();

  // Items other than these three are ignored. An empty Pick clears its label instead of showing
  // "Picked" with nothing after it.
  connect(&m_interpreter, &Interpreter::itemChanged, this,
          [this](const QString& item, const QString& value) {
            if (item == QLatin1String("Status"))
              m_message->setText(value);
            else if (item == QLatin1String("Pick"))
              m_pick->setText(value.isEmpty() ? QString() : tr("Picked %1").arg(value));
            else if (item == QLatin1String("Name"))
              setWindowTitle(value.isEmpty() ? QStringLiteral("Vorlix")
                                             : QStringLiteral("Vorlix - %1").arg(value));
          });
  connect(&m_interpreter, &Interpreter::menusShown, menuBar(), &QMenuBar::setVisible);
  connect(&m_interpreter, &Interpreter::textShown, this, &ViewerWindow::showText);
  // Drawn at once, so that "Status" is announced only after the new picture is up.
  connect(&m_interpreter, &Interpreter::sceneChanged, m_view, [this] { m_view->repaint(); });
}

void ViewerWindow::buildMenus() {
  // Makes an entry that runs a fixed command text. The text is copied into the action, which
  // outlives this call.
  const auto command = [this](QMenu* menu, const QString& caption, const QString& text) {
    menu->addAction(caption, this, [this, text] { m_interpreter.execute(text); });
  };
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open..."), this, &ViewerWindow::openFile);
  command(file, tr("&Information"), QStringLiteral("[show information]"));
  command(file, tr("&Sequence"), QStringLiteral("[show sequence]"));
  command(file, tr("&Close"), QStringLiteral("[zap]"));
  file->addSeparator();
  command(file, tr("&Quit"), QStringLiteral("[quit]"));

  QMenu* display = menuBar()->addMenu(tr("&Display"));
  // Common start of the Display entries, which turns off the styles an earlier entry may have left
  // on. The wireframe is not in it, so each entry states its own. Spacefill, for instance, sends
  // "[spacefill off]" in here and "[spacefill on]" at its end; the other way round nothing would
  // be left on.
  const QString plain = QStringLiteral(
      "[select all][spacefill off][ribbons off][strands off][backbone off][dots off]");
  command(display, tr("&Wireframe"), plain + QStringLiteral("[wireframe on]"));
  command(display, tr("S&ticks"), plain + QStringLiteral("[wireframe 80]"));
  // The doubled ampersand shows as a single one; a lone one would mark a shortcut letter.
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
  // A cancelled dialog gives an empty path, and the present molecule stays.
  if (!path.isEmpty()) m_interpreter.executeCommand(QStringLiteral("load ") + path);
}

// Replaces whatever the pane held and opens it again if the user had closed it.
void ViewerWindow::showText(const QString& title, const QString& text) {
  m_textDock->setWindowTitle(title);
  m_text->setPlainText(text);
  m_textDock->show();
}

}  // namespace vorlix
