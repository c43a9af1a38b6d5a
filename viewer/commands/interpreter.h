// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "commands/command.h"
#include "scene/scene.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlix {

class Fetcher;
struct FetchLimits;
struct FetchRequest;
struct LoadResult;

// The commands of one execute string, or why the string cannot be split.
struct SplitResult {
  QStringList commands;
  QString error;
};

// "[a][b [1,2]]" gives "a" and "b [1,2]"; a string that does not open with "[" is one command.
SplitResult splitCommands(const QString& text);

// Carries out command strings on the scene and keeps the items that remote callers read.
class Interpreter : public QObject {
  Q_OBJECT
 public:
  explicit Interpreter(QObject* parent = nullptr);

  // Runs every command of the string in order; a refused command stops the string there.
  // Afterwards the scene is redrawn and "Status" announced.
  CommandResult execute(const QString& text);
  // The same for one command, taken whole, whatever brackets it holds (a file name may).
  CommandResult executeCommand(const QString& command);

  // The value of a named item, or nothing for an item the viewer does not have.
  std::optional<QString> item(const QString& name) const;
  QString status() const { return status_; }
  const Scene& scene() const { return scene_; }
  // The text of "show information" or "show sequence" for the molecule now loaded; empty
  // when none is.
  QString describe(const QString& what) const;

  // Tests make a fetch give up sooner than it does for a user.
  void setFetchLimits(const FetchLimits& limits);

  // Images are written at the size of the window that shows the scene.
  void setViewSize(const QSize& size) { viewSize_ = size; }

  // What the mouse does in the window.
  void pickAtom(int atom);
  void rotateBy(double degreesX, double degreesY);
  void zoomBy(double factor);
  // Moves the slab plane toward the front (positive) or the back, in percent of the
  // molecule's depth; the slabbing dialog tells the user to drag with Ctrl for it.
  void moveSlabBy(double percent);

 signals:
  void itemChanged(const QString& item, const QString& value);
  void sceneChanged();
  void textShown(const QString& title, const QString& text);
  void menusShown(bool visible);
  void quitRequested();

 private:
  // A verb's handler; the table in interpreter.cpp maps each verb to one.
  using Handler = CommandResult (Interpreter::*)(const Command&);
  static const QHash<QString, Handler>& verbs();

  CommandResult runString(const QString& text, int depth);
  CommandResult run(const QString& command, int depth);
  CommandResult finish(const CommandResult& result);

  CommandResult load(const Command& c);
  CommandResult fetch(const Command& c);
  CommandResult zap(const Command& c);
  CommandResult select(const Command& c);
  CommandResult script(const Command& c);
  CommandResult save(const Command& c);
  CommandResult write(const Command& c);
  CommandResult clipboard(const Command& c);
  CommandResult print(const Command& c);
  CommandResult show(const Command& c);
  CommandResult structure(const Command& c);
  CommandResult renumber(const Command& c);
  CommandResult rotate(const Command& c);
  CommandResult translate(const Command& c);
  CommandResult zoom(const Command& c);
  CommandResult reset(const Command& c);
  CommandResult centre(const Command& c);
  CommandResult representation(const Command& c);
  CommandResult dots(const Command& c);
  CommandResult colour(const Command& c);
  CommandResult background(const Command& c);
  CommandResult set(const Command& c);
  CommandResult slab(const Command& c);
  CommandResult bondsShown(const Command& c);
  CommandResult quit(const Command& c);
  CommandResult symmetry(const Command& c);

  CommandResult setBackground(const QString& argument);
  // Shows a molecule as a load does: every atom selected, drawn as wireframe in CPK colours,
  // the view fitted to it; "Name" and "Count" announced.
  void present(Molecule molecule);
  // Shows a molecule just read in place of the one before; the message that says so.
  QString adopt(LoadResult&& result);
  void fetchArrived(LoadResult result, const FetchRequest& request);
  // A fetch's progress, failure or arrival, which comes between executes.
  void announceStatus(const QString& status);

  QImage picture() const;  // the view as the window shows it
  QString title() const;   // what a written file is called inside
  QString saveImage(const QString& path, const char* format) const;
  void setSelection(AtomMask selection);
  qsizetype selectedCount() const;
  void clearPick();
  void computeHBonds();
  void makeDots(float density);
  void applyRotation(int axis, double degrees);

  Scene scene_;
  QSize viewSize_{600, 600};
  QString status_ = QStringLiteral("Ready");
  QString pick_, pickXyz_;
  bool hbondsFound_ = false;
  // The molecule as loaded while a crystal built from it is shown.
  std::optional<Molecule> asymmetricUnit_;
  Fetcher* fetcher_;  // the background fetch; zap, load, fetch and quit cancel it
};

}  // namespace vorlix
