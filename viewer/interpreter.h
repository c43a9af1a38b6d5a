#pragma once

#include "scene.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlix {

struct CommandResult {
  bool accepted = true;
  QString message;
};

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
  QString status() const { return m_status; }
  const Scene& scene() const { return m_scene; }
  // The text of "show information" or "show sequence" for the molecule now loaded; empty
  // when none is.
  QString describe(const QString& what) const;

  // Images are written at the size of the window that shows the scene.
  void setViewSize(const QSize& size) { m_viewSize = size; }

  // What the mouse does in the window.
  void pickAtom(int atom);
  void rotateBy(double degreesX, double degreesY);
  void zoomBy(double factor);

 signals:
  void itemChanged(const QString& item, const QString& value);
  void sceneChanged();
  void textShown(const QString& title, const QString& text);
  void menusShown(bool visible);
  void quitRequested();

 private:
  CommandResult runString(const QString& text, int depth);
  CommandResult run(const QString& command, int depth);
  CommandResult finish(const CommandResult& result);

  CommandResult load(const QStringList& words, const QString& command);
  CommandResult zap();
  CommandResult select(const QString& expression);
  CommandResult script(const QString& path, int depth);
  CommandResult save(const QStringList& words, const QString& command);
  CommandResult write(const QStringList& words, const QString& command);
  CommandResult print();
  CommandResult clipboard();
  CommandResult show(const QStringList& words);
  CommandResult renumber(const QStringList& words);
  CommandResult rotate(const QStringList& words);
  CommandResult translate(const QStringList& words);
  CommandResult zoom(const QStringList& words);
  CommandResult reset();
  CommandResult centre(const QString& argument);
  CommandResult representation(const QString& verb, const QStringList& words);
  CommandResult colour(const QStringList& words, const QString& command);
  CommandResult background(const QString& argument);
  CommandResult set(const QStringList& words, const QString& command);
  CommandResult slab(const QStringList& words);
  CommandResult bondsShown(const QString& verb, const QStringList& words);

  QImage picture() const;  // the view as the window shows it
  QString title() const;   // what a written file is called inside
  QString saveImage(const QString& path, const char* format) const;
  void setSelection(AtomMask selection);
  qsizetype selectedCount() const;
  void clearPick();
  void computeHBonds();
  void makeDots(float density);
  void applyRotation(int axis, double degrees);

  Scene m_scene;
  QSize m_viewSize{600, 600};
  QString m_status = QStringLiteral("Ready");
  QString m_pick, m_pickXyz;
  bool m_hbondsFound = false;
};

}  // namespace vorlix
