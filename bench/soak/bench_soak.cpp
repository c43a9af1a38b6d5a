// SPDX-License-Identifier: BSD-3-Clause
// Memory over a long use of both programs: the front end as main() runs it, with the real
// viewer beside it, driven through its windows for a set time while the resident memory of
// both is sampled. Run by hand on a private bus and display (bench/soak/run-soak.sh does both):
//   dbus-run-session -- build/bin/bench_soak [minutes] [samples.tsv] [--pace=N] [--read-tree]
//   dbus-run-session -- build/bin/bench_soak --open-files=N [--read-tree]
// --pace=N keeps to at most N actions a minute (a person's pace is about 80); unless told, the
// driver goes as fast as the windows answer. --read-tree has bench_a11y_reader read the front
// end's whole accessible tree after every action and whenever a window comes up, as a screen
// reader does (the accessibility bridge must be on: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an
// accessibility bus). --open-files=N opens File > Open... N times on a folder of 200 files,
// cancels it each time, and reports the front end's memory per opening.
// The warm-up chooses every menu item and opens every dialog once, with its controls; then
// rounds of the same in a random order follow until the time is up, with typed and garbage
// commands, file dialogs answered and cancelled, loads and zaps of the sample, and the
// animation dialogs run. Each sample line gives the time, the actions so far, both programs'
// resident memory, the front end's anonymous memory, heap in use, file pages and shared
// memory (the windows' backing stores), its widgets and objects, and the accessible
// interfaces Qt keeps for it; the report gives the growth per hour after the warm-up, over the
// whole time and over five equal spans of it (min and median), and the kinds of accessible
// interface kept at the end.
#include "app/Program.h"
#include "bench/BenchStats.h"
#include "bench/ProcStatus.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/Leftovers.h"
#include "support/DialogTour.h"
#include "support/DriveModal.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace soak {

using bench::statusKb;

long residentKb(qint64 pid) { return statusKb(pid, "VmRSS:"); }

// What the front end's allocator has handed out and not got back, in kB.
long heapInUseKb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

// The viewer this process started: its child named "vorlix".
qint64 viewerPid() {
  const QByteArray self = QByteArray::number(static_cast<qint64>(getpid()));
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (comm) state ppid ...
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || text.mid(text.indexOf('(') + 1, close - text.indexOf('(') - 1) != "vorlix")
      continue;
    if (text.mid(close + 2).split(' ').value(1) == self) return entry.toLongLong();
  }
  return 0;
}

long objectsUnder(const QObject* object) {
  long count = 1;
  for (const QObject* child : object->children()) count += objectsUnder(child);
  return count;
}

// Every object of the front end that hangs below a window or the application.
long liveObjects() {
  long count = objectsUnder(QCoreApplication::instance());
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (!top->parent()) count += objectsUnder(top);
  return count;
}

// How many accessible interfaces are kept; in `cells` those with no object of their own (the
// cells and headers of item views).
long liveAccessibles(long* cells) {
  long count = 0;
  *cells = 0;
  platform::forEachCachedAccessible([&](QAccessible::Id, QAccessibleInterface* iface) {
    ++count;
    if (!iface->object()) ++*cells;
  });
  return count;
}

// The kinds of accessible interface kept, the most numerous first: the class of the object,
// or of the view whose cell it is.
void reportAccessibles() {
  QHash<QString, long> kinds;
  platform::forEachCachedAccessible([&](QAccessible::Id, QAccessibleInterface* iface) {
    QString kind;
    if (const QObject* object = iface->object())
      kind = QString::fromLatin1(object->metaObject()->className());
    else if (const QAccessibleInterface* parent = iface->parent(); parent && parent->object())
      kind = QStringLiteral("cell of ") + parent->object()->metaObject()->className();
    else
      kind = QStringLiteral("cell of nothing");
    ++kinds[kind];
  });
  QList<std::pair<long, QString>> sorted;
  for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) sorted.append({it.value(), it.key()});
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  std::printf("accessible interfaces kept at the end, by kind:");
  for (qsizetype i = 0; i < std::min<qsizetype>(12, sorted.size()); ++i)
    std::printf(" %s %ld;", qPrintable(sorted[i].second), sorted[i].first);
  std::printf("\n");
}

// The front end's accessible tree read from outside, through the accessibility bus, by
// bench_a11y_reader; off when not asked for.
class TreeReading {
 public:
  bool start() {
    reader_.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath("bench_a11y_reader"));
    reader_.setArguments({QString::number(QCoreApplication::applicationPid())});
    reader_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader_.start();
    if (!reader_.waitForStarted()) return false;
    return read() >= 0;
  }

  bool isOn() const { return reader_.state() == QProcess::Running; }

  // One whole walk, with the front end's event loop running so that its bridge answers; the
  // number of objects met, or -1 when the reader is gone.
  long read() {
    if (!isOn()) return -1;
    QElapsedTimer clock;
    clock.start();
    reader_.write("read\n");
    // An event loop of its own rather than QTest's wait, which sleeps between its rounds and so
    // would answer the reader's calls a hundred a second at most.
    QEventLoop loop;
    QObject::connect(&reader_, &QProcess::readyRead, &loop, [this, &loop] {
      if (reader_.canReadLine()) loop.quit();
    });
    QObject::connect(&reader_, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!reader_.canReadLine()) loop.exec();
    if (!reader_.canReadLine()) return -1;
    last_ = reader_.readLine().trimmed().toLong();
    ++walks_;
    milliseconds_ += clock.elapsed();
    return last_;
  }

  long walks() const { return walks_; }
  long lastObjects() const { return last_; }
  double meanMilliseconds() const { return walks_ ? double(milliseconds_) / double(walks_) : 0; }

  ~TreeReading() {
    if (!isOn()) return;
    reader_.closeWriteChannel();
    if (!reader_.waitForFinished(5000)) reader_.kill();
  }

 private:
  QProcess reader_;
  long walks_ = 0;
  long last_ = 0;
  qint64 milliseconds_ = 0;
};

// Drives the main window as a user would, at a quicker pace. Everything it does is decided by
// its random generator, so a run with the same seed repeats its actions.
class Driver {
 public:
  Driver(mainwindow::frmMainMenu& window, QStringList molecules, const QString& workDir,
         TreeReading& tree, int actionsPerMinute)
      : window_(window),
        molecules_(std::move(molecules)),
        workDir_(workDir),
        tree_(tree),
        spacingMs_(actionsPerMinute > 0 ? 60000 / actionsPerMinute : 0) {
    sinceAction_.start();
    script_ = QDir(workDir_).filePath(QStringLiteral("soak.spt"));
    QFile script(script_);
    if (script.open(QIODevice::WriteOnly))
      script.write("select all\ncolour cpk\nwireframe on\nselect protein\n");
    collectItems(window_.menuBar()->actions(), {});
    // A window that comes up after the one its action showed is gone (the message that
    // refuses a file name, after the file dialog) is met by no visit: it is closed once it has
    // stayed up for a tick.
    QObject::connect(&strays_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible() && !exercised_.contains(modal) && modal == lastModal_) {
        ++strayWindows_;
        modal->close();
      }
      lastModal_ = modal;
    });
    strays_.start(500);
  }

  long strayWindows() const { return strayWindows_; }

  long actions() const { return actions_; }

  // Every menu item in the order of the menus, each dialog with its controls.
  void warmUp() {
    for (const Item& item : items_) choose(item);
  }

  // The menu items in a random order, with typed commands and a load between.
  void round() {
    std::vector<qsizetype> order(static_cast<std::size_t>(items_.size()));
    for (qsizetype i = 0; i < items_.size(); ++i) order[static_cast<std::size_t>(i)] = i;
    for (std::size_t i = order.size(); i > 1; --i)
      std::swap(order[i - 1], order[random_.bounded(static_cast<quint32>(i))]);
    // The round's own visit to the dialog may end it by its close box.
    const QPointer<QWidget> animation = startAnimation();
    for (std::size_t i = 0; i < order.size(); ++i) {
      choose(items_[order[i]]);
      if (i % 8 == 0) typeCommands();
      if (i % 30 == 0) loadAndZap();
    }
    if (animation && animation->isVisible()) animation->close();
  }

 private:
  struct Item {
    QAction* action;
    QList<QAction*> path;  // the menus' own items down to it, from the menu bar
  };

  // A spin or a rock, started in its dialog, goes on behind the other windows through the
  // round, as when a user leaves the molecule turning while working (until the round's own
  // visit to that dialog ends it).
  QWidget* startAnimation() {
    const bool spin = random_.bounded(2) == 0;
    auto* item =
        window_.findChild<QAction*>(spin ? QStringLiteral("mnuSpin") : QStringLiteral("mnuRock"));
    if (!item) return nullptr;
    item->trigger();
    settle();
    QWidget* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() &&
          top->objectName() == (spin ? QLatin1String("frmSpin") : QLatin1String("frmRock")))
        dialog = top;
    if (!dialog) return nullptr;
    for (const char* bar : {"scrlXRate", "scrlYRate"})
      if (auto* rate = testing::control<QScrollBar>(dialog, QLatin1String(bar)))
        rate->triggerAction(QAbstractSlider::SliderPageStepAdd);
    if (auto* start = testing::control<QPushButton>(dialog, QStringLiteral("cmdStart")))
      start->click();
    settle();
    return dialog;
  }

  void collectItems(const QList<QAction*>& actions, const QList<QAction*>& path) {
    for (QAction* action : actions) {
      const QString name = action->objectName();
      if (action->isSeparator() || name == QLatin1String("mnuExit") ||
          name == QLatin1String("mnuManual"))
        continue;
      if (action->menu())
        collectItems(action->menu()->actions(), path + QList<QAction*>{action});
      else
        items_.append({action, path + QList<QAction*>{action}});
    }
  }

  // After an action: the tree is read where that is asked for, and the pace kept.
  void settle(int ms = 2) {
    ++actions_;
    tree_.read();
    QTest::qWait(std::max<qint64>(ms, spacingMs_ - sinceAction_.elapsed()));
    sinceAction_.restart();
  }

  // Through the menus by mouse every other time, else by the item's own trigger (a shortcut or
  // an assistive technology does that).
  void choose(const Item& item) {
    for (QAction* top : window_.menuBar()->actions())
      if (top->menu()) emit top->menu()->aboutToShow();
    if (!item.action->isEnabled()) return;
    const bool byMouse = random_.bounded(2) == 0;
    testing::visitWindowShownBy(
        [&] {
          if (!byMouse || !testing::clickThroughMenus(window_, item.path)) {
            closeMenus();
            item.action->trigger();
          }
        },
        [this](QWidget* shown) { exercise(shown, 0); });
    closeMenus();
    settle();
  }

  static void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  // A window that an item or a button showed: its controls in a random order, until one of them
  // ends the window; what is still shown then is closed by its close box by the caller.
  void exercise(QWidget* shown, int depth) {
    exercised_.append(shown);
    // The window that came up is read first, as a screen reader reads it out.
    settle();
    exerciseControls(shown, depth);
    exercised_.removeLast();
  }

  void exerciseControls(QWidget* shown, int depth) {
    if (auto* files = qobject_cast<QFileDialog*>(shown)) return answer(*files);
    if (auto* box = qobject_cast<QMessageBox*>(shown)) {
      if (QAbstractButton* button = box->defaultButton()) button->click();
      return;
    }
    QList<QWidget*> controls;
    for (QWidget* control : shown->findChildren<QWidget*>())
      if (control->window() == shown &&
          (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
           qobject_cast<QScrollBar*>(control)))
        controls << control;
    for (qsizetype i = controls.size(); i > 1; --i)
      controls.swapItemsAt(i - 1, random_.bounded(static_cast<int>(i)));
    for (QWidget* control : controls) {
      if (!shown->isVisible()) return;
      if (!control->isVisible() || !control->isEnabled()) continue;
      use(control, depth);
      settle();
    }
    // Some keys: Tab through the page and Space on where it stops.
    for (int i = 0; shown->isVisible() && i < 3; ++i) {
      for (quint32 tabs = random_.bounded(1u, 6u); tabs > 0; --tabs)
        QTest::keyClick(shown, Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      if (focus && focus->window() == shown && !isOpener(focus))
        QTest::keyClick(focus, Qt::Key_Space);
      settle();
    }
    // The animation dialogs run for a while before they go.
    if (shown->isVisible() && !shown->isModal()) QTest::qWait(200);
    // Half of the windows that are still up end by their close box, the others by hiding.
    if (shown->isVisible() && random_.bounded(2) == 0) shown->hide();
  }

  static bool isOpener(const QWidget* control) {
    const auto* button = qobject_cast<const QPushButton*>(control);
    return button && button->text().endsWith(QLatin1String("..."));
  }

  void use(QWidget* control, int depth) {
    static const char* const kTexts[] = {"12", "-5", "999999", "abc", "", "0", "1.5", "250"};
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, QString::fromLatin1(kTexts[random_.bounded(8)]));
      QTest::keyClick(box, random_.bounded(2) ? Qt::Key_Tab : Qt::Key_Right);
    } else if (auto* bar = qobject_cast<QScrollBar*>(control)) {
      static const QScrollBar::SliderAction kMoves[] = {
          QScrollBar::SliderSingleStepAdd, QScrollBar::SliderSingleStepSub,
          QScrollBar::SliderPageStepAdd, QScrollBar::SliderPageStepSub};
      bar->triggerAction(kMoves[random_.bounded(4)]);
      bar->setFocus();
      QTest::keyClick(bar, random_.bounded(2) ? Qt::Key_Right : Qt::Key_Left);
    } else if (isOpener(control)) {
      if (depth < 3)
        testing::visitWindowShownBy([control] { static_cast<QPushButton*>(control)->click(); },
                                    [this, depth](QWidget* inner) { exercise(inner, depth + 1); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // The button that ends the window is pressed last, or not at all, half the time.
      if (qobject_cast<QPushButton*>(button) && random_.bounded(2)) return;
      if (random_.bounded(4) == 0)
        testing::doubleClick(button);
      else
        testing::click(button);
    }
  }

  // A file dialog: the sample or the script is opened, other files are written into the work
  // folder and removed again; now and then the dialog is cancelled, or given a name that the
  // program refuses.
  void answer(QFileDialog& files) {
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const quint32 choice = random_.bounded(8);
    if (!name || choice == 0) return;  // closed by its close box
    QString file;
    if (choice == 1)
      file = QDir(workDir_).filePath(QStringLiteral("bad[name].pdb"));
    else if (files.acceptMode() == QFileDialog::AcceptSave)
      file = QDir(workDir_).filePath(QStringLiteral("written"));
    else if (files.windowTitle().contains(QLatin1String("Script")))
      file = script_;
    else
      file = molecules_[random_.bounded(static_cast<quint32>(molecules_.size()))];
    name->setText(file);
    testing::visitWindowShownBy([name] { QTest::keyClick(name, Qt::Key_Return); },
                                [this](QWidget* inner) { exercise(inner, 3); });
    QTimer::singleShot(0, [this] { QFile::remove(QDir(workDir_).filePath("written")); });
  }

  // Commands typed on the command line, good and bad, with walks through the history and the
  // completion of command words.
  void typeCommands() {
    static const char* const kLines[] = {"[select protein]",
                                         "[spacefill 200]",
                                         "[wireframe on]",
                                         "[colour amino]",
                                         "[rotate x 30]",
                                         "[zoom 150]",
                                         "[select all]",
                                         "[ribbons on][ribbons off]",
                                         "[dots on][dots off]",
                                         "[show information]",
                                         "[foo bar]",
                                         "hello",
                                         "[[[",
                                         "]",
                                         "[select (((]",
                                         "[select not not not]",
                                         "[set ambient 300]",
                                         "[centre [1,2,3]]",
                                         "[spa",
                                         "[col",
                                         "[select resno>10 and resno<20]"};
    auto* line = window_.findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    if (!line) return;
    line->setFocus();
    for (int i = 0; i < 4; ++i) {
      line->clear();
      const QString text = QString::fromLatin1(kLines[random_.bounded(21)]);
      QTest::keyClicks(line, text);
      if (text.size() < 5) QTest::keyClick(line, Qt::Key_Tab);
      if (random_.bounded(3) == 0) QTest::keyClick(line, Qt::Key_Up);
      if (random_.bounded(3) == 0) QTest::keyClick(line, Qt::Key_Down);
      QTest::keyClick(line, Qt::Key_Return);
      settle();
    }
    // Garbage of some length.
    line->clear();
    QString garbage;
    for (int i = 0; i < 300; ++i) garbage += QChar(static_cast<char16_t>(random_.bounded(32, 127)));
    line->setText(garbage);
    QTest::keyClick(line, Qt::Key_Return);
    settle();
  }

  void loadAndZap() {
    auto* line = window_.findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    if (!line) return;
    line->setText(QStringLiteral("[zap]"));
    QTest::keyClick(line, Qt::Key_Return);
    settle(20);
    line->setText(QStringLiteral("[load pdb %1]")
                      .arg(molecules_[random_.bounded(static_cast<quint32>(molecules_.size()))]));
    QTest::keyClick(line, Qt::Key_Return);
    settle(50);
  }

  mainwindow::frmMainMenu& window_;
  QStringList molecules_;
  QString workDir_;
  QString script_;
  TreeReading& tree_;
  qint64 spacingMs_;
  QElapsedTimer sinceAction_;
  QList<Item> items_;
  QRandomGenerator random_{20261220};
  long actions_ = 0;
  QList<QPointer<QWidget>> exercised_;
  QPointer<QWidget> lastModal_;
  QTimer strays_;
  long strayWindows_ = 0;
};

struct Sample {
  double seconds;
  double frontKb;
  double frontAnonKb;
  double frontHeapKb;
  // Pages of mapped files (the libraries' code and data, touched late) and shared memory (the
  // windows' backing stores on X11): both are in the resident figure, neither is the heap.
  double frontFileKb;
  double frontShmemKb;
  double viewerKb;
  double viewerAnonKb;
};

// The least-squares growth of `kb` in kB per hour over `samples`.
double growthPerHour(const std::vector<Sample>& samples, double Sample::*kb) {
  const double n = static_cast<double>(samples.size());
  double st = 0, sk = 0, stt = 0, stk = 0;
  for (const Sample& s : samples) {
    st += s.seconds;
    sk += s.*kb;
    stt += s.seconds * s.seconds;
    stk += s.seconds * (s.*kb);
  }
  const double denominator = n * stt - st * st;
  return denominator > 0 ? (n * stk - st * sk) / denominator * 3600.0 : 0.0;
}

// The growth of `kb` after the warm-up, in kB per hour: the least-squares slope over the whole
// time and over each of five equal spans (min and median of the five), and the growth of the
// floor, the lowest sample of the last span against that of the first. Memory that a program
// needs for a moment and gives back makes a saw-tooth; what it holds on to raises the floor.
void report(const std::vector<Sample>& after, double Sample::*kb, const char* who) {
  std::vector<double> slopes, floors, middles;
  const std::size_t span = after.size() / 5;
  for (std::size_t i = 0; span >= 3 && i < 5; ++i) {
    const std::vector<Sample> part(after.begin() + static_cast<std::ptrdiff_t>(i * span),
                                   after.begin() + static_cast<std::ptrdiff_t>((i + 1) * span));
    slopes.push_back(growthPerHour(part, kb));
    double lowest = part.front().*kb;
    for (const Sample& s : part) lowest = std::min(lowest, s.*kb);
    floors.push_back(lowest);
    middles.push_back((part.front().seconds + part.back().seconds) / 2);
  }
  std::printf("%-22s first %7.0f kB  last %7.0f kB  growth %7.0f kB/h", who, after.front().*kb,
              after.back().*kb, growthPerHour(after, kb));
  if (!slopes.empty())
    std::printf("; five spans min %7.0f median %7.0f kB/h; floor %7.0f -> %7.0f kB, %7.0f kB/h",
                bench::minimum(slopes), bench::median(slopes), floors.front(), floors.back(),
                (floors.back() - floors.front()) / (middles.back() - middles.front()) * 3600.0);
  std::printf("\n");
}

struct Options {
  double minutes = 30;
  QString samplesFile;
  int actionsPerMinute = 0;  // as fast as the windows answer
  bool readTree = false;
  int fileOpenings = 0;
};

// File > Open... `openings` times on a folder of 200 files, each time read (when asked for) and
// cancelled: the front end's memory after each, and its growth per opening after the first ten.
int openFiles(mainwindow::frmMainMenu& window, TreeReading& tree, int openings) {
  QTemporaryDir folder;
  for (int i = 0; i < 200; ++i) {
    QFile file(folder.filePath(QStringLiteral("molecule-%1.pdb").arg(i, 3, 10, QLatin1Char('0'))));
    if (!file.open(QIODevice::WriteOnly)) return 1;
  }
  // Qt's file dialog starts in the working folder.
  QDir::setCurrent(folder.path());
  auto* open = window.findChild<QAction*>(QStringLiteral("mnuOpen"));
  if (!open) return 1;
  std::printf("opening\tfront_kB\tfront_heap_kB\tobjects_read\n");
  std::vector<double> x, resident, heap;
  for (int i = 1; i <= openings; ++i) {
    long objects = 0;
    testing::visitWindowShownBy([open] { open->trigger(); },
                                [&](QWidget*) {
                                  QTest::qWait(20);
                                  objects = tree.read();
                                });
    QTest::qWait(20);
    const long kb = residentKb(getpid());
    std::printf("%d\t%ld\t%ld\t%ld\n", i, kb, heapInUseKb(), objects);
    std::fflush(stdout);
    if (i > 10) {
      x.push_back(i);
      resident.push_back(static_cast<double>(kb));
      heap.push_back(static_cast<double>(heapInUseKb()));
    }
  }
  const auto slope = [&x](const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      sx += x[i];
      sy += y[i];
      sxx += x[i] * x[i];
      sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d : 0.0;
  };
  if (!x.empty())
    std::printf(
        "after the first ten: resident %.1f kB per opening, heap in use %.1f kB per opening\n",
        slope(resident), slope(heap));
  return 0;
}

int run(const Options& options) {
  QTemporaryDir work;
  const QStringList molecules{QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")};
  app::Program program({molecules.first()}, QApplication::applicationDirPath());
  if (!program.start()) return 1;
  mainwindow::frmMainMenu& window = program.window();
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  const qint64 viewer = viewerPid();
  if (viewer == 0) {
    std::fprintf(stderr, "the viewer's process is not found\n");
    return 1;
  }
  TreeReading tree;
  if (options.readTree && !tree.start()) {
    std::fprintf(stderr, "the accessible tree cannot be read\n");
    return 1;
  }
  if (options.fileOpenings > 0) return openFiles(window, tree, options.fileOpenings);
  const double minutes = options.minutes;
  const QString& samplesFile = options.samplesFile;

  QFile out(samplesFile);
  if (!samplesFile.isEmpty() && !out.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  Driver driver(window, molecules, work.path(), tree, options.actionsPerMinute);
  QElapsedTimer clock;
  clock.start();
  bool warm = false;
  std::vector<Sample> after;
  const auto sample = [&] {
    long cells = 0;
    const long accessibles = liveAccessibles(&cells);
    const Sample s{static_cast<double>(clock.elapsed()) / 1000.0,
                   static_cast<double>(residentKb(getpid())),
                   static_cast<double>(statusKb(getpid(), "RssAnon:")),
                   static_cast<double>(heapInUseKb()),
                   static_cast<double>(statusKb(getpid(), "RssFile:")),
                   static_cast<double>(statusKb(getpid(), "RssShmem:")),
                   static_cast<double>(residentKb(viewer)),
                   static_cast<double>(statusKb(viewer, "RssAnon:"))};
    const QByteArray line =
        QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11\t%12\t%13\t%14\n")
            .arg(s.seconds, 0, 'f', 1)
            .arg(driver.actions())
            .arg(s.frontKb)
            .arg(s.frontAnonKb)
            .arg(s.frontHeapKb)
            .arg(s.frontFileKb)
            .arg(s.frontShmemKb)
            .arg(s.viewerKb)
            .arg(s.viewerAnonKb)
            .arg(QApplication::topLevelWidgets().size())
            .arg(liveObjects())
            .arg(accessibles)
            .arg(cells)
            .arg(warm ? "run" : "warm-up")
            .toLatin1();
    if (out.isOpen()) {
      out.write(line);
      out.flush();
    }
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    if (warm) after.push_back(s);
  };
  const char* header =
      "seconds\tactions\tfront_kB\tfront_anon_kB\tfront_heap_kB\tfront_file_kB\t"
      "front_shmem_kB\tviewer_kB\tviewer_anon_kB\ttop_level_widgets\tobjects\taccessibles\t"
      "accessible_cells\tphase\n";
  std::fputs(header, stdout);
  if (out.isOpen()) out.write(header);
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, sample);
  sampler.start(10000);
  sample();
  driver.warmUp();
  const double warmSeconds = static_cast<double>(clock.elapsed()) / 1000.0;
  const long warmActions = driver.actions();
  warm = true;
  sample();
  while (static_cast<double>(clock.elapsed()) < minutes * 60000.0 && residentKb(viewer) > 0)
    driver.round();
  sample();
  sampler.stop();

  const double runMinutes = (after.back().seconds - after.front().seconds) / 60.0;
  std::printf(
      "warm-up: %.0f s, %ld actions; then %.1f min, %ld actions (%.0f per minute), "
      "%zu samples; %ld windows closed that no step met\n",
      warmSeconds, warmActions, runMinutes, driver.actions() - warmActions,
      static_cast<double>(driver.actions() - warmActions) / runMinutes, after.size(),
      driver.strayWindows());
  if (tree.walks() > 0)
    std::printf(
        "the accessible tree read %ld times, %.0f ms a walk on average, %ld objects at the end\n",
        tree.walks(), tree.meanMilliseconds(), tree.lastObjects());
  reportAccessibles();
  report(after, &Sample::frontKb, "front end resident");
  report(after, &Sample::frontAnonKb, "front end anonymous");
  report(after, &Sample::frontHeapKb, "front end heap in use");
  report(after, &Sample::frontFileKb, "front end file pages");
  report(after, &Sample::frontShmemKb, "front end shared memory");
  report(after, &Sample::viewerKb, "viewer resident");
  report(after, &Sample::viewerAnonKb, "viewer anonymous");
  return 0;
}

}  // namespace soak

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  soak::Options options;
  int positional = 0;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    if (argument.startsWith(QLatin1String("--pace=")))
      options.actionsPerMinute = argument.mid(7).toInt();
    else if (argument == QLatin1String("--read-tree"))
      options.readTree = true;
    else if (argument.startsWith(QLatin1String("--open-files=")))
      options.fileOpenings = argument.mid(13).toInt();
    else if (positional++ == 0)
      options.minutes = std::max(1.0, argument.toDouble());
    else
      options.samplesFile = argument;
  }
  return soak::run(options);
}
