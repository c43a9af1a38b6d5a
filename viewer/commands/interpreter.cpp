// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include "commands/fetcher.h"
#include "export/printing.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QHash>

#include <cmath>

namespace vorlix {

namespace dbus = platform::dbus;

// Turns command text into changes of the scene and reports each outcome. A string passes from
// execute through splitCommands to run, which looks up the verb in a table of member functions and
// calls the handler found there. The results return through finish, which stores the status and
// tells listeners to redraw. Picks skip that path: pickAtom sets its own items and signals.
// Selection, pick and status are kept up to date here so that item can answer at any time between
// commands.
SplitResult splitCommands(const QString& text) {
  SplitResult result;
  // Only a string that opens with a bracket is a list of commands; any other is one
  // command, whatever brackets it holds ("colour atoms [255,0,0]").
  if (!text.trimmed().startsWith(QLatin1Char('['))) {
    // Blank text gives neither a command nor an error, so executing it changes nothing and the
    // status becomes "Ready".
    if (!text.trimmed().isEmpty()) result.commands.append(text.trimmed());
    return result;
  }
  // Brackets nest, since colours are written inside a command: "[colour atoms [255,0,0]]".
  int depth = 0;
  // Index just after the bracket that opened the current command; meaningful only while depth is
  // above 0.
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('[')) {
      // Only an outermost bracket moves the start. In "[a][b [1,2]]" the second command starts at
      // index 4, and the bracket at 6 merely raises the depth to 2.
      if (depth++ == 0) start = i + 1;
    } else if (c == QLatin1Char(']')) {
      if (depth == 0) {
        // Positions in messages count from 1. Commands already split off stay in the result, so a
        // caller must look at the error before running any.
        result.error = QStringLiteral("unmatched \"]\" at character %1").arg(i + 1);
        return result;
      }
      // Only the bracket that brings the depth back to 0 ends a command: in "[a][b [1,2]]" the one
      // at index 10 leaves depth 1, and the one at 11 yields "b [1,2]".
      if (--depth == 0) result.commands.append(text.mid(start, i - start).trimmed());
    } else if (depth == 0 && !c.isSpace()) {
      result.error = QStringLiteral("text outside brackets at character %1").arg(i + 1);
      return result;
    }
  }
  if (depth != 0) result.error = QStringLiteral("unmatched \"[\"");
  return result;
}
Interpreter::Interpreter(QObject* parent) : QObject(parent), fetcher_(new Fetcher(this)) {
  fetcher_->onStatus = [this](const QString& status) { announceStatus(status); };
  fetcher_->onArrival = [this](LoadResult result, const FetchRequest& request) {
    fetchArrived(std::move(result), request);
  };
}
CommandResult Interpreter::execute(const QString& text) { return finish(runString(text, 0)); }
CommandResult Interpreter::executeCommand(const QString& command) {
  return finish(run(command.trimmed(), 0));
}
// Called by the two public entry points and not by runString, so a string of many commands redraws
// once. It signals after a refusal too, since commands before the refused one may already have
// changed the scene.
CommandResult Interpreter::finish(const CommandResult& result) {
  status_ = result.message.isEmpty() ? QStringLiteral("Ready") : result.message;
  emit sceneChanged();
  emit itemChanged(dbus::kItemStatus, status_);
  return result;
}
// A split error refuses the whole string before anything runs. A refusal while running undoes
// nothing: earlier commands keep their effect. Otherwise the last message that is not empty wins,
// so "[ssbonds on][slab 40]" still reports the disulphide bonds, as slab gives no message.
CommandResult Interpreter::runString(const QString& text, int depth) {
  const SplitResult split = splitCommands(text);
  if (!split.error.isEmpty()) return refuse(QStringLiteral("\"%1\"").arg(text), split.error);
  CommandResult result = done();
  for (const QString& command : split.commands) {
    const CommandResult r = run(command, depth);
    if (!r.accepted) return r;
    if (!r.message.isEmpty()) result.message = r.message;
  }
  return result;
}
// Names match exactly, case included. An empty string means a known item without a value; nullopt
// means that no such item exists.
std::optional<QString> Interpreter::item(const QString& name) const {
  if (name == dbus::kItemName) return scene_.loaded ? scene_.molecule.name : QString();
  if (name == dbus::kItemCount) return QString::number(selectedCount());
  if (name == dbus::kItemPick) return pick_;
  if (name == dbus::kItemPickXYZ) return pickXyz_;
  if (name == dbus::kItemStatus) return status_;
  return std::nullopt;
}
// Built once, at the first call. Where verbs of different meaning share a handler, as "wireframe"
// and "dots" do not but "wireframe" and "spacefill" do, the handler tells them apart by c.verb().
const QHash<QString, Interpreter::Handler>& Interpreter::verbs() {
  static const QHash<QString, Handler> table = {
      {QStringLiteral("load"), &Interpreter::load},
      {QStringLiteral("fetch"), &Interpreter::fetch},
      {QStringLiteral("zap"), &Interpreter::zap},
      {QStringLiteral("select"), &Interpreter::select},
      {QStringLiteral("script"), &Interpreter::script},
      {QStringLiteral("source"), &Interpreter::script},
      {QStringLiteral("save"), &Interpreter::save},
      {QStringLiteral("write"), &Interpreter::write},
      {QStringLiteral("clipboard"), &Interpreter::clipboard},
      {QStringLiteral("print"), &Interpreter::print},
      {QStringLiteral("show"), &Interpreter::show},
      {QStringLiteral("structure"), &Interpreter::structure},
      {QStringLiteral("renumber"), &Interpreter::renumber},
      {QStringLiteral("rotate"), &Interpreter::rotate},
      {QStringLiteral("translate"), &Interpreter::translate},
      {QStringLiteral("zoom"), &Interpreter::zoom},
      {QStringLiteral("reset"), &Interpreter::reset},
      {QStringLiteral("centre"), &Interpreter::centre},
      {QStringLiteral("center"), &Interpreter::centre},
      {QStringLiteral("wireframe"), &Interpreter::representation},
      {QStringLiteral("spacefill"), &Interpreter::representation},
      {QStringLiteral("backbone"), &Interpreter::representation},
      {QStringLiteral("ribbons"), &Interpreter::representation},
      {QStringLiteral("strands"), &Interpreter::representation},
      {QStringLiteral("dots"), &Interpreter::dots},
      {QStringLiteral("colour"), &Interpreter::colour},
      {QStringLiteral("color"), &Interpreter::colour},
      {QStringLiteral("background"), &Interpreter::background},
      {QStringLiteral("set"), &Interpreter::set},
      {QStringLiteral("slab"), &Interpreter::slab},
      {QStringLiteral("ssbonds"), &Interpreter::bondsShown},
      {QStringLiteral("hbonds"), &Interpreter::bondsShown},
      {QStringLiteral("symmetry"), &Interpreter::symmetry},
      {QStringLiteral("quit"), &Interpreter::quit},
      {QStringLiteral("exit"), &Interpreter::quit},
  };
  return table;
}
CommandResult Interpreter::run(const QString& command, int depth) {
  const Command c = commandOf(command, depth);
  if (c.words.isEmpty()) return done();
  // A verb missing from the table yields a null member pointer, which must be tested before the
  // call below.
  const Handler handler = verbs().value(c.verb());
  if (!handler) return refuse(c.words[0], QStringLiteral("not a command this viewer knows"));
  return (this->*handler)(c);
}
CommandResult Interpreter::quit(const Command&) {
  fetcher_->cancel();
  emit quitRequested();
  return done(QStringLiteral("Quitting"));
}
// Keeps one flag per atom: a short mask is padded with unselected atoms and a long one is cut.
// "Count" is announced only when the number changes, so swapping five atoms for five others is
// silent.
void Interpreter::setSelection(AtomMask selection) {
  const qsizetype before = selectedCount();
  scene_.selected = std::move(selection);
  scene_.selected.resize(scene_.molecule.atoms.size(), 0);
  const qsizetype after = selectedCount();
  if (after != before) emit itemChanged(dbus::kItemCount, QString::number(after));
}
// Counts entries equal to 1, so masks must mark a selected atom with exactly that value.
qsizetype Interpreter::selectedCount() const {
  return std::count(scene_.selected.begin(), scene_.selected.end(), 1);
}
void Interpreter::clearPick() {
  scene_.picked = -1;
  // Each text is cleared before its signal, so a listener that reads the item back finds it empty.
  // Nothing is announced if nothing was picked.
  if (!pick_.isEmpty()) {
    pick_.clear();
    emit itemChanged(dbus::kItemPick, pick_);
  }
  if (!pickXyz_.isEmpty()) {
    pickXyz_.clear();
    emit itemChanged(dbus::kItemPickXYZ, pickXyz_);
  }
}
void Interpreter::pickAtom(int atom) {
  if (!scene_.loaded || atom < 0 || atom >= int(scene_.molecule.atoms.size())) return;
  const Vec3& p = scene_.molecule.atoms[atom].pos;
  const auto units = [](double v) { return QString::number(std::lround(v * kUnitsPerAngstrom)); };
  scene_.picked = atom;
  // Both texts are set before either signal goes out, so a listener to the first never reads the
  // new atom with the old position.
  pick_ = scene_.molecule.atomExpression(atom);
  pickXyz_ = units(p.x) + QLatin1Char('\t') + units(p.y) + QLatin1Char('\t') + units(p.z);
  // Announced at every pick, even of the same atom: each is a new event.
  emit itemChanged(dbus::kItemPick, pick_);
  emit itemChanged(dbus::kItemPickXYZ, pickXyz_);
  emit sceneChanged();  // the mark moves to the new atom
}

}  // namespace vorlix
