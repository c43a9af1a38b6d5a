/*
 * Carries out text commands on one molecular scene. execute splits its text into commands, run
 * finds a handler for each in the verbs table, and the handler changes scene_ and answers with
 * done or refuse; finish then records the status and signals the change. The styles and selected
 * arrays of scene_ run parallel to the molecule's atoms, so load and zap renew them together with
 * it. A script sends its lines back through runString, one level deeper. Direct calls such as
 * rotateBy and pickAtom change the same scene but bypass finish, so they leave the status alone.
 */
#include "interpreter.h"

#include "colourschemes.h"
#include "gifwriter.h"
#include "molscript.h"
#include "postscript.h"
#include "printing.h"
#include "readers.h"
#include "renderer.h"
#include "secondarystructure.h"
#include "sunraster.h"
#include "usercolours.h"
#include "writers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>

#include <cmath>
#include <functional>
#include <map>

namespace vorlix {

namespace {

// Scripts started at depths 0 to 7 run, so eight can be nested; the ninth is refused, which ends a
// script that calls itself.
constexpr int kMaxScriptDepth = 8;
// The density that "dots on", or plain "dots", stands for.
constexpr float kDefaultDotDensity = 100.0f;

// The plain mean of the positions, not weighted by mass. A null mask means all atoms; otherwise
// the mask needs an entry for each atom. With no atom counted the untouched sum is returned, which
// avoids a division by zero.
Vec3 centroid(const Molecule& m, const AtomMask* only) {
  Vec3 sum;
  int n = 0;
  for (std::size_t i = 0; i < m.atoms.size(); ++i)
    if (!only || (*only)[i]) {
      sum = sum + m.atoms[i].pos;
      ++n;
    }
  return n ? sum * (1.0 / n) : sum;
}

// The product a * b, in which b acts first on a column vector. The result starts at zero because
// the inner loop adds into it.
Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

}  // namespace

// "[load a.pdb] [colour atoms [255,0,0]]" gives "load a.pdb" and "colour atoms [255,0,0]". Blank
// text gives no commands and no error. When error is set, commands may already hold the pieces
// before the fault, so the caller must look at error first.
SplitResult splitCommands(const QString& text) {
  SplitResult result;
  // Only a string that opens with a bracket is a list of commands; any other is one
  // command, whatever brackets it holds ("colour atoms [255,0,0]").
  if (!text.trimmed().startsWith(QLatin1Char('['))) {
    if (!text.trimmed().isEmpty()) result.commands.append(text.trimmed());
    return result;
  }
  // Brackets nest, since colours are written inside a command: "[colour atoms [255,0,0]]".
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('[')) {
      // Only the outermost bracket marks a start; inner ones just deepen the count and stay in the
      // command's text.
      if (depth++ == 0) start = i + 1;
    } else if (c == QLatin1Char(']')) {
      if (depth == 0) {
        result.error = QStringLiteral("unmatched \"]\" at character %1").arg(i + 1);
        return result;
      }
      if (--depth == 0) result.commands.append(text.mid(start, i - start).trimmed());
    } else if (depth == 0 && !c.isSpace()) {
      // Between commands only white space may stand. Positions in the messages count from 1.
      result.error = QStringLiteral("text outside brackets at character %1").arg(i + 1);
      return result;
    }
  }
  if (depth != 0) result.error = QStringLiteral("unmatched \"[\"");
  return result;
}

Interpreter::Interpreter(QObject* parent) : QObject(parent) {}

CommandResult Interpreter::execute(const QString& text) { return finish(runString(text, 0)); }

// Takes the text as a single command without splitting it, so an opening bracket has no special
// meaning here.
CommandResult Interpreter::executeCommand(const QString& command) {
  return finish(run(command.trimmed(), 0));
}

// Runs once for each call from outside, not for each command in a list or script, so listeners get
// one status. The scene is announced even after a refusal, because commands before the refused one
// have already taken effect.
CommandResult Interpreter::finish(const CommandResult& result) {
  status_ = result.message.isEmpty() ? QStringLiteral("Ready") : result.message;
  emit sceneChanged();
  emit itemChanged(QStringLiteral("Status"), status_);
  return result;
}

// Stops at the first refusal and undoes nothing: the commands before it stay in force. A bracket
// error is found before any command runs. On success the last message that isn't empty is
// returned, so a silent command doesn't wipe out the one before.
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

// Names are matched by exact case. nullopt means there is no such item, which differs from an
// empty text, such as Name with no molecule loaded.
std::optional<QString> Interpreter::item(const QString& name) const {
  if (name == QLatin1String("Name")) return scene_.loaded ? scene_.molecule.name : QString();
  if (name == QLatin1String("Count")) return QString::number(selectedCount());
  if (name == QLatin1String("Pick")) return pick_;
  if (name == QLatin1String("PickXYZ")) return pickXyz_;
  if (name == QLatin1String("Status")) return status_;
  return std::nullopt;
}

// Built on first use and shared from then on. Several words may lead to one handler: some are
// spellings of the same command, while representation and bondsShown look at c.verb() to tell
// which one was given. A new command needs an entry here.
const QHash<QString, Interpreter::Handler>& Interpreter::verbs() {
  static const QHash<QString, Handler> table = {
      {QStringLiteral("load"), &Interpreter::load},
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
      {QStringLiteral("quit"), &Interpreter::quit},
      {QStringLiteral("exit"), &Interpreter::quit},
  };
  return table;
}

CommandResult Interpreter::run(const QString& command, int depth) {
  const Command c = commandOf(command, depth);
  // An empty command counts as done, so nothing is refused for a blank.
  if (c.words.isEmpty()) return done();
  // A word missing from the table yields a null member pointer, which the next line turns into a
  // refusal.
  const Handler handler = verbs().value(c.verb());
  if (!handler) return refuse(c.words[0], QStringLiteral("not a command this viewer knows"));
  return (this->*handler)(c);
}

CommandResult Interpreter::print(const Command& c) {
  // As with the writers, an empty text means success.
  if (const QString error = printScene(scene_, viewSize_); !error.isEmpty())
    return refuse(c.verb(), error);
  return done(QStringLiteral("The view was sent to the printer"));
}

CommandResult Interpreter::structure(const Command& c) {
  if (!scene_.loaded) return refuse(c.verb(), QStringLiteral("no molecule is loaded"));
  const int residues = assignStructure(scene_.molecule);
  // Finding no backbone is reported but accepted, so a script goes on to its next line.
  if (residues == 0)
    return done(QStringLiteral("%1 has no protein backbone; its structure stays as it was")
                    .arg(scene_.molecule.name));
  return done(QStringLiteral("Structure assigned to %1 residues").arg(residues));
}

CommandResult Interpreter::quit(const Command&) {
  // Only a request: whoever receives the signal ends the program, and this command itself counts
  // as accepted.
  emit quitRequested();
  return done(QStringLiteral("Quitting"));
}

// Takes "load pdb x.ent", where the format is given, or "load x.pdb", where it is worked out from
// the file. The second word counts as a format only if isLoadFormat knows it; otherwise it already
// belongs to the file name.
CommandResult Interpreter::load(const Command& c) {
  const QStringList& words = c.words;
  QString format = words.value(1).toLower();
  QString path;
  if (isLoadFormat(format)) {
    path = c.rest(2);
    if (path.isEmpty())
      return refuse(QStringLiteral("load %1").arg(format), QStringLiteral("no file name"));
  } else {
    path = c.rest(1);
    if (path.isEmpty()) return refuse(QStringLiteral("load"), QStringLiteral("no file name"));
    format = formatForFile(path);
    if (format.isEmpty())
      return refuse(QStringLiteral("load"),
                    QStringLiteral("cannot tell the format of %1; write load pdb, cif, "
                                   "alchemy, mol2, mdl or xyz before the file name")
                        .arg(path));
  }
  LoadResult result = readMolecule(format, path);
  // The scene hasn't been touched yet, so a file that can't be read leaves the present molecule as
  // it was.
  if (!result.molecule) return refuse(QStringLiteral("load %1").arg(format), result.error);

  // The molecule goes in first because everything below is derived from it: styles, bonds, traces,
  // view and selection.
  scene_.molecule = std::move(*result.molecule);
  scene_.loaded = true;
  const Molecule& m = scene_.molecule;
  scene_.styles.assign(m.atoms.size(), AtomStyle{});
  const std::vector<QRgb> colours = schemeColours(m, QStringLiteral("cpk"));
  // A new molecule starts as wireframe in the cpk colours, with the other representations left at
  // the AtomStyle defaults. The colour list runs parallel to the atoms.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    scene_.styles[i].wireframe = kAuto;
    scene_.styles[i].colour = colours[i];
  }
  scene_.ssbonds = findDisulphides(m);
  scene_.traces = traceRuns(m);
  scene_.hbonds.clear();
  // The bonds of the old molecule no longer count. The search is repeated now only if hydrogen
  // bonds are shown; otherwise it waits for "hbonds on".
  hbondsFound_ = false;
  if (scene_.options.hbonds) computeHBonds();
  scene_.dots.clear();
  scene_.view = View{};
  scene_.view.centre = centroid(m, nullptr);
  double farthest = 0;
  // Compares squared distances and takes one root at the end: a farthest atom at (3, 4, 0) from
  // the centre gives 25, so the radius is 5 + 2 = 7.
  for (const Atom& a : m.atoms) {
    const Vec3 d = a.pos - scene_.view.centre;
    farthest = std::max(farthest, d.dot(d));
  }
  scene_.view.radius = std::sqrt(farthest) + 2.0;  // room for the spheres at the rim
  // The picked index pointed into the old molecule.
  clearPick();
  // A new molecule is announced even when its name is the one before.
  emit itemChanged(QStringLiteral("Name"), m.name);
  // Selects all atoms. This needs the new molecule in place, because setSelection fits the mask to
  // its atom count.
  setSelection(AtomMask(m.atoms.size(), 1));
  return done(QStringLiteral("Loaded %1: %2 atoms").arg(m.name).arg(m.atoms.size()));
}

// Drops the molecule and all that was derived from it, but keeps the options and the view. The
// empty selection is set after the molecule is cleared, so its mask ends with no entries.
CommandResult Interpreter::zap(const Command&) {
  scene_.loaded = false;
  scene_.molecule = Molecule{};
  scene_.traces.reset();
  scene_.styles.clear();
  scene_.ssbonds.clear();
  scene_.hbonds.clear();
  scene_.dots.clear();
  hbondsFound_ = false;
  clearPick();
  emit itemChanged(QStringLiteral("Name"), QString());
  setSelection({});
  return done(QStringLiteral("No molecule loaded"));
}

CommandResult Interpreter::select(const Command& c) {
  const QString expression = c.rest(1);
  if (expression.isEmpty())
    return refuse(QStringLiteral("select"),
                  QStringLiteral("an atom expression must follow, for example select all"));
  QString error;
  // Parsed in full before anything changes: a faulty expression leaves the selection as it was. An
  // expression that matches nothing is accepted and selects no atoms.
  const Selection selection = Selection::parse(expression, &error);
  if (!selection.isValid()) return refuse(QStringLiteral("select %1").arg(expression), error);
  setSelection(selection.evaluate(scene_.molecule, scene_.selected));
  return done(QStringLiteral("%1 atoms selected").arg(selectedCount()));
}

// Runs each line through runString, so a line may be one command or a bracketed list. The first
// refused line ends the script, with the effects of earlier lines kept.
CommandResult Interpreter::script(const Command& c) {
  const QString path = c.rest(1);
  const int depth = c.depth;
  if (path.isEmpty()) return refuse(QStringLiteral("script"), QStringLiteral("no file name"));
  if (depth >= kMaxScriptDepth)
    return refuse(QStringLiteral("script %1").arg(path),
                  QStringLiteral("scripts call each other too deeply"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return refuse(QStringLiteral("script %1").arg(path),
                  QStringLiteral("cannot be read: %1").arg(file.errorString()));
  // The whole file is read before its first line runs, so a script that writes over its own file
  // still finishes as it was read.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    // Blank and comment lines are skipped but still counted, which keeps the number in the message
    // equal to the one in an editor.
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const CommandResult r = runString(line, depth + 1);
    // Each level adds its own path and line to the message from below, so a refusal in a nested
    // script can be followed down to its source.
    if (!r.accepted)
      return refuse(QStringLiteral("script %1, line %2").arg(path).arg(i + 1), r.message);
  }
  return done(QStringLiteral("Ran script %1").arg(path));
}

CommandResult Interpreter::save(const Command& c) {
  const QStringList& words = c.words;
  const QString format = words.value(1).toLower();
  // Trimmed because a missing format would leave "save " with a space at its end.
  const QString name = QStringLiteral("save %1").arg(format).trimmed();
  if (format != QLatin1String("pdb") && format != QLatin1String("alchemy"))
    return refuse(name, QStringLiteral("this viewer saves pdb and alchemy files only"));
  const QString path = c.rest(2);
  if (path.isEmpty()) return refuse(name, QStringLiteral("no file name"));
  if (!scene_.loaded) return refuse(name, QStringLiteral("no molecule is loaded"));
  // Only pdb and alchemy get past the check above, so the second branch can only mean alchemy.
  const QString error = format == QLatin1String("pdb") ? writePdb(scene_.molecule, path)
                                                       : writeAlchemy(scene_.molecule, path);
  if (!error.isEmpty()) return refuse(name, error);
  return done(QStringLiteral("Saved %1").arg(path));
}

// The format picks a writer from a table; each writer takes the path and returns an empty text or
// the reason it failed, which lets one line handle them all. The writers capture this call's
// variables by reference and must not be kept after it returns.
CommandResult Interpreter::write(const Command& c) {
  const QString format = c.words.value(1).toLower();
  const QString name = QStringLiteral("write %1").arg(format).trimmed();
  // Each format and how it is written: images of the view, or texts of the scene.
  const std::map<QString, std::function<QString(const QString&)>> writers = {
      {QStringLiteral("ppm"), [&](const QString& p) { return saveImage(p, "PPM"); }},
      {QStringLiteral("bmp"), [&](const QString& p) { return saveImage(p, "BMP"); }},
      {QStringLiteral("gif"), [&](const QString& p) { return writeGif(picture(), p); }},
      {QStringLiteral("ps"),
       [&](const QString& p) { return writeFile(p, rasterPostScript(picture(), true, title())); }},
      {QStringLiteral("monops"),
       [&](const QString& p) { return writeFile(p, rasterPostScript(picture(), false, title())); }},
      {QStringLiteral("vectps"),
       [&](const QString& p) {
         // Exports the drawing's shapes instead of its pixels; the option set by "set vectps"
         // chooses shaded or flat spheres.
         return writeFile(p, vectorPostScript(drawScene(scene_, viewSize_),
                                              scene_.options.vectorPostScript, title()));
       }},
      {QStringLiteral("sun"),
       [&](const QString& p) { return writeSunRaster(picture(), p, false); }},
      {QStringLiteral("sunrle"),
       [&](const QString& p) { return writeSunRaster(picture(), p, true); }},
      {QStringLiteral("molscript"), [&](const QString& p) { return writeMolScript(scene_, p); }},
      {QStringLiteral("script"), [&](const QString& p) { return writeScript(scene_, p); }},
  };
  const auto writer = writers.find(format);
  if (writer == writers.end())
    return refuse(name, QStringLiteral("this viewer writes ppm, bmp, gif, ps, monops, vectps, sun "
                                       "and sunrle images, molscript files and scripts"));
  const QString path = c.rest(2);
  if (path.isEmpty()) return refuse(name, QStringLiteral("no file name"));
  // Only molscript insists on a molecule. The images and the script can be written for an empty
  // scene.
  if (format == QLatin1String("molscript") && !scene_.loaded)
    return refuse(name, QStringLiteral("no molecule is loaded"));
  if (const QString error = writer->second(path); !error.isEmpty()) return refuse(name, error);
  return done(QStringLiteral("Wrote %1").arg(path));
}

// Drawn anew at each call and at the window's size, so an exported image follows the scene as it
// is now.
QImage Interpreter::picture() const { return renderScene(scene_, viewSize_); }

QString Interpreter::title() const {
  return scene_.loaded ? scene_.molecule.name : QStringLiteral("vorlix");
}

QString Interpreter::saveImage(const QString& path, const char* format) const {
  if (!picture().save(path, format)) return QStringLiteral("%1 cannot be written").arg(path);
  return {};
}

CommandResult Interpreter::clipboard(const Command&) {
  // The clipboard belongs to QGuiApplication, so under a plain QCoreApplication the command has to
  // stop here.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return refuse(QStringLiteral("clipboard"),
                  QStringLiteral("there is no desktop clipboard here"));
  QGuiApplication::clipboard()->setImage(renderScene(scene_, viewSize_));
  return done(QStringLiteral("The picture is on the clipboard"));
}

// The text itself goes out through the textShown signal; the result carries just a short notice
// for the status.
CommandResult Interpreter::show(const Command& c) {
  const QString what = c.words.value(1).toLower();
  if (what != QLatin1String("information") && what != QLatin1String("sequence"))
    return refuse(QStringLiteral("show %1").arg(what).trimmed(),
                  QStringLiteral("this viewer shows information and sequence only"));
  if (!scene_.loaded)
    return refuse(QStringLiteral("show %1").arg(what), QStringLiteral("no molecule is loaded"));
  const QString& name = scene_.molecule.name;
  if (what == QLatin1String("information")) {
    emit textShown(QStringLiteral("Information"), describe(what));
    return done(QStringLiteral("Information on %1 shown").arg(name));
  }
  emit textShown(QStringLiteral("Sequence"), describe(what));
  return done(QStringLiteral("Sequence of %1 shown").arg(name));
}

// Builds the text for show: a summary for "information", and the sequence for any other word, so
// the caller has to check the word. Empty when no molecule is loaded.
QString Interpreter::describe(const QString& what) const {
  const Molecule& m = scene_.molecule;
  if (!scene_.loaded) return {};
  QStringList lines;
  if (what == QLatin1String("information")) {
    QStringList chains;
    int hetero = 0, waters = 0, hydrogens = 0;
    // Indexed by the value of Structure. None is never counted, because the condition below leaves
    // it out.
    int runs[4] = {0, 0, 0, 0};
    for (std::size_t r = 0; r < m.residues.size(); ++r) {
      const Residue& res = m.residues[r];
      if (!chains.contains(res.chain) && !res.chain.trimmed().isEmpty()) chains.append(res.chain);
      // A stretch is counted at its first residue, where the structure differs from that of the
      // residue before: helix, helix, none, helix makes two helices.
      if (res.classes & Water) ++waters;
      if (res.structure != Structure::None &&
          (r == 0 || m.residues[r - 1].structure != res.structure))
        ++runs[int(res.structure)];
    }
    for (const Atom& a : m.atoms) {
      hetero += a.hetero;
      hydrogens += a.element == 1;
    }
    lines << QStringLiteral("Molecule name: %1").arg(m.name)
          << QStringLiteral("File: %1 (%2)").arg(m.path, m.format)
          << QStringLiteral("Atoms: %1, of which %2 hetero and %3 hydrogen")
                 .arg(m.atoms.size())
                 .arg(hetero)
                 .arg(hydrogens)
          << QStringLiteral("Bonds: %1").arg(m.bonds.size())
          << QStringLiteral("Groups: %1, of which %2 water").arg(m.residues.size()).arg(waters)
          << QStringLiteral("Chains: %1")
                 .arg(chains.isEmpty() ? QStringLiteral("none") : chains.join(QLatin1String(", ")))
          << QStringLiteral("Helices: %1, strands: %2, turns: %3")
                 .arg(runs[int(Structure::Helix)])
                 .arg(runs[int(Structure::Sheet)])
                 .arg(runs[int(Structure::Turn)])
          << QStringLiteral("Disulphide bonds: %1").arg(scene_.ssbonds.size())
          << QStringLiteral("Selected atoms: %1").arg(selectedCount());
    return lines.join(QLatin1Char('\n'));
  }
  // Chains in the order they first appear; a chain's waters and ligands often come last
  // in the file, apart from its polymer.
  QStringList chains;
  // The hash has no order of its own, so chains keeps the order of first appearance. The pointers
  // lead into m.residues and hold only while that vector is unchanged, which is so throughout this
  // const method.
  QHash<QString, std::vector<const Residue*>> byChain;
  for (const Residue& res : m.residues) {
    if (!byChain.contains(res.chain)) chains.append(res.chain);
    byChain[res.chain].push_back(&res);
  }
  for (const QString& chain : chains) {
    lines << QStringLiteral("Chain %1:")
                 .arg(chain.trimmed().isEmpty() ? QStringLiteral("(none)") : chain);
    const std::vector<const Residue*>& residues = byChain[chain];
    // Ten residues a line, headed by the number of the first: 23 residues give lines of 10, 10 and
    // 3. Names are padded to three characters to keep the columns straight, and the padding at the
    // line's end is cut off.
    for (std::size_t k = 0; k < residues.size(); k += 10) {
      QString line = QStringLiteral("%1 ").arg(residues[k]->number, 5);
      for (std::size_t j = k; j < std::min(residues.size(), k + 10); ++j)
        line += QStringLiteral(" %1").arg(residues[j]->name, -3);
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      lines << line;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Without a number the count starts at 1. The number is checked before the molecule, and nothing
// is changed until both are in order.
CommandResult Interpreter::renumber(const Command& c) {
  const QStringList& words = c.words;
  int start = 1;
  if (words.size() > 1) {
    bool ok = false;
    start = words[1].toInt(&ok);
    if (!ok)
      return refuse(QStringLiteral("renumber"),
                    QStringLiteral("\"%1\" is not a whole number").arg(words[1]));
  }
  if (!scene_.loaded)
    return refuse(QStringLiteral("renumber"), QStringLiteral("no molecule is loaded"));
  int next = start;
  for (std::size_t r = 0; r < scene_.molecule.residues.size(); ++r) {
    Residue& res = scene_.molecule.residues[r];
    // The count starts over where the chain differs from that of the residue before. From 5,
    // residues in chains A, A, B get 5, 6, 5.
    if (r > 0 && res.chain != scene_.molecule.residues[r - 1].chain) next = start;
    res.number = next++;
  }
  return done(QStringLiteral("Groups renumbered from %1 in each chain").arg(start));
}

// Turns the view about axis 0, 1 or 2 for x, y or z. The new turn is multiplied from the left, so
// it acts after the present rotation and goes about the fixed axes of the view, not those of the
// molecule.
void Interpreter::applyRotation(int axis, double degrees) {
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  Matrix3 turn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  // The other two axes in cyclic order, which gives all three turns the same sense; for y they are
  // z and x. With axis z and 90 degrees, c = 0 and s = 1, so the x direction is carried to y.
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  turn[i][i] = c;
  turn[i][j] = -s;
  turn[j][i] = s;
  turn[j][j] = c;
  scene_.view.rotation = multiply(turn, scene_.view.rotation);
}

CommandResult Interpreter::rotate(const Command& c) {
  const QStringList& words = c.words;
  const QString axis = words.value(1).toLower();
  bool ok = false;
  // A missing word reads as an empty text and fails to convert, so "rotate x" is refused too. The
  // angle adds to the present rotation.
  const double degrees = words.value(2).toDouble(&ok);
  const int index = axis == QLatin1String("x")   ? 0
                    : axis == QLatin1String("y") ? 1
                    : axis == QLatin1String("z") ? 2
                                                 : -1;
  if (index < 0 || !ok || words.size() != 3)
    return refuse(QStringLiteral("rotate"),
                  QStringLiteral("write rotate x, y or z and an angle in degrees"));
  applyRotation(index, degrees);
  return done();
}

// Sets the shift along one axis instead of adding to it: repeating the command changes nothing,
// and the other axis keeps its value.
CommandResult Interpreter::translate(const Command& c) {
  const QStringList& words = c.words;
  const QString axis = words.value(1).toLower();
  bool ok = false;
  const double value = words.value(2).toDouble(&ok);
  if ((axis != QLatin1String("x") && axis != QLatin1String("y")) || !ok || words.size() != 3)
    return refuse(QStringLiteral("translate"),
                  QStringLiteral("write translate x or y and -100 to 100"));
  if (value < -100 || value > 100)
    return refuse(QStringLiteral("translate %1").arg(axis),
                  QStringLiteral("%1 is outside -100 to 100").arg(words[2]));
  (axis == QLatin1String("x") ? scene_.view.shiftX : scene_.view.shiftY) = value;
  return done();
}

CommandResult Interpreter::zoom(const Command& c) {
  const QStringList& words = c.words;
  bool ok = false;
  const double percent = words.value(1).toDouble(&ok);
  // Written as a factor, 150 becomes 1.5. The limits match the 0.1 to 20 that zoomBy keeps to.
  if (!ok || percent < 10 || percent > 2000 || words.size() != 2)
    return refuse(QStringLiteral("zoom"),
                  QStringLiteral("write zoom and a percentage from 10 to 2000"));
  scene_.view.zoom = percent / 100.0;
  return done();
}

// Puts back the rotation, zoom, shifts and centre. The radius stays as load computed it, and slab
// settings are options, so they stay too.
CommandResult Interpreter::reset(const Command&) {
  View& v = scene_.view;
  v.rotation = View{}.rotation;
  v.zoom = 1;
  v.shiftX = v.shiftY = 0;
  v.centre = centroid(scene_.molecule, nullptr);
  return done();
}

// Takes nothing or "all" for the centre of the molecule, a point in brackets, or an atom
// expression. The expression only picks the atoms to average; the selection itself stays as it is.
CommandResult Interpreter::centre(const Command& c) {
  const QString argument = c.rest(1);
  if (argument.isEmpty() || is(argument, "all")) {
    scene_.view.centre = centroid(scene_.molecule, nullptr);
    return done();
  }
  if (argument.startsWith(QLatin1Char('['))) {
    // Cuts off the first and last characters before it is known that the last is a bracket; the
    // check below refuses the text if it is not.
    const QStringList parts = argument.mid(1, argument.size() - 2).split(QLatin1Char(','));
    bool ok[3] = {false, false, false};
    const Vec3 p{parts.value(0).toDouble(&ok[0]), parts.value(1).toDouble(&ok[1]),
                 parts.value(2).toDouble(&ok[2])};
    // Missing parts read as empty and fail to convert, while the count catches a fourth number:
    // "[1,2]" and "[1,2,3,4]" are both refused.
    if (parts.size() != 3 || !argument.endsWith(QLatin1Char(']')) || !ok[0] || !ok[1] || !ok[2])
      return refuse(QStringLiteral("centre"),
                    QStringLiteral("a point is written [x,y,z] in \u00e5ngstr\u00f6ms"));
    scene_.view.centre = p;
    return done();
  }
  QString error;
  const Selection selection = Selection::parse(argument, &error);
  if (!selection.isValid()) return refuse(QStringLiteral("centre %1").arg(argument), error);
  const AtomMask atoms = selection.evaluate(scene_.molecule, scene_.selected);
  // Stops here because the mean of no atoms would come back as a default point, and the view would
  // jump there.
  if (std::find(atoms.begin(), atoms.end(), 1) == atoms.end())
    return refuse(QStringLiteral("centre %1").arg(argument), QStringLiteral("no atom matches"));
  scene_.view.centre = centroid(scene_.molecule, &atoms);
  return done(QStringLiteral("Centred on %1").arg(argument));
}

CommandResult Interpreter::dots(const Command& c) {
  const QString value = c.words.value(1, QStringLiteral("on"));
  if (c.words.size() > 2)
    return refuse(c.verb(), QStringLiteral("takes one value: on, off or a density"));
  float density = 0;
  // The words on and off are tried first, and anything else must be a number. A density of 0 is
  // let through and means the same as off.
  if (const auto flag = onOff(value)) {
    density = *flag ? kDefaultDotDensity : 0;
  } else {
    bool ok = false;
    density = value.toFloat(&ok);
    if (!ok || density < 0 || density > 1000)
      return refuse(c.verb(),
                    QStringLiteral("\"%1\" is not on, off or a density from 1 to 1000").arg(value));
  }
  makeDots(density);
  return done();
}

// Serves wireframe, spacefill, backbone, ribbons and strands, told apart by the verb. The size is
// checked before the loop, so a refusal leaves every atom as it was. No value means on.
CommandResult Interpreter::representation(const Command& c) {
  const QString verb = c.verb();
  const QString value = c.words.value(1, QStringLiteral("on"));
  if (c.words.size() > 2) return refuse(verb, QStringLiteral("takes one value: on, off or a size"));
  QString why;
  const auto size = parseSize(value, &why);
  if (!size) return refuse(verb, why);
  for (std::size_t i = 0; i < scene_.styles.size(); ++i) {
    if (!scene_.selected[i]) continue;
    AtomStyle& s = scene_.styles[i];
    if (verb == QLatin1String("ribbons") || verb == QLatin1String("strands")) {
      // One trace in two styles, shown one at a time: either replaces the other, and
      // "ribbons off" removes both, as the front end removes strands with it.
      const bool ribbons = verb == QLatin1String("ribbons");
      (ribbons ? s.ribbons : s.strands) = *size;
      // "strands off" is the one case that leaves the other style alone: it clears strands, while
      // ribbons on the same atom remain.
      if (ribbons || *size != 0) (ribbons ? s.strands : s.ribbons) = 0;
      continue;
    }
    (verb == QLatin1String("wireframe")   ? s.wireframe
     : verb == QLatin1String("spacefill") ? s.spacefill
                                          : s.backbone) = *size;
  }
  return done();
}

// Works out one colour for each atom, then copies them into the chosen slot of the selected atoms.
// Every refusal comes before the copying, so a bad value changes no atom.
CommandResult Interpreter::colour(const Command& c) {
  const QStringList& words = c.words;
  static const QStringList classes = {"atoms",   "bonds",  "backbone", "ribbons",
                                      "ssbonds", "hbonds", "dots"};
  QString target = QStringLiteral("atoms");
  QString value = c.rest(1);
  // The class word is optional: "colour red" means the atoms, while "colour bonds red" names its
  // target and the value starts one word later.
  if (classes.contains(words.value(1).toLower())) {
    target = words[1].toLower();
    value = c.rest(2);
  }
  const QString name = QStringLiteral("colour %1").arg(target);
  if (value.isEmpty())
    return refuse(name, QStringLiteral("a colour or a colour scheme must follow"));
  // Colouring by type is one option for the whole scene, not a colour of each atom, so it applies
  // whatever is selected.
  if (target == QLatin1String("hbonds") && is(value, "type")) {
    scene_.options.hbondsByOffset = true;
    return done();
  }
  const bool isAtoms = target == QLatin1String("atoms");
  std::vector<QRgb> colours;
  if (colourSchemes().contains(value.toLower())) {
    if (!isAtoms)
      return refuse(
          name,
          QStringLiteral("schemes colour atoms; give %1 a colour such as [255,0,0]").arg(target));
    colours = schemeColours(scene_.molecule, value);
  } else if (is(value, "user")) {
    if (!isAtoms) return refuse(name, QStringLiteral("COLOR records colour atoms only"));
    if (!scene_.loaded)
      return refuse(QStringLiteral("colour user"), QStringLiteral("no molecule is loaded"));
    // Starts from the present colours because applyUserColours edits this list in place, and the
    // list is copied back to the atoms below.
    for (const AtomStyle& s : scene_.styles) colours.push_back(s.colour);
    if (!applyUserColours(scene_.molecule, colours))
      return refuse(QStringLiteral("colour user"),
                    QStringLiteral("the molecule was read without COLOR records; no colour "
                                   "changed"));
  } else if (!isAtoms && is(value, "none")) {
    colours.assign(scene_.styles.size(), 0);  // follow the atom colour again
  } else {
    const auto rgb = parseColour(value);
    if (!rgb)
      return refuse(
          name, QStringLiteral("\"%1\" is not a colour ([r,g,b] or a name) or scheme").arg(value));
    colours.assign(scene_.styles.size(), *rgb);
  }
  // A plain colour, or none, replaces colouring by type; were the option left on, it would go on
  // standing beside the colours set here.
  if (target == QLatin1String("hbonds")) scene_.options.hbondsByOffset = false;
  for (std::size_t i = 0; i < scene_.styles.size(); ++i) {
    if (!scene_.selected[i]) continue;
    AtomStyle& s = scene_.styles[i];
    // A reference, so the assignment below writes into the style itself. The last choice, dots, is
    // the only class left once the others are ruled out.
    QRgb& slot = isAtoms                               ? s.colour
                 : target == QLatin1String("bonds")    ? s.bondColour
                 : target == QLatin1String("backbone") ? s.backboneColour
                 : target == QLatin1String("ribbons")  ? s.ribbonColour
                 : target == QLatin1String("ssbonds")  ? s.ssbondColour
                 : target == QLatin1String("hbonds")   ? s.hbondColour
                                                       : s.dotColour;
    slot = colours[i];
  }
  return done();
}

CommandResult Interpreter::background(const Command& c) { return setBackground(c.rest(1)); }

// Shared by "background" and "set background", so both take the same colours and refuse in the
// same words.
CommandResult Interpreter::setBackground(const QString& argument) {
  const auto rgb = parseColour(argument);
  if (!rgb)
    return refuse(QStringLiteral("background"),
                  QStringLiteral("\"%1\" is not a colour ([r,g,b] or a name)").arg(argument));
  scene_.options.background = *rgb;
  return done();
}

// Finds the option by name and passes its value to one of three helpers: choose for a word from a
// list, number for a range, toggle for on or off. Each helper writes its slot only after the value
// has passed.
CommandResult Interpreter::set(const Command& c) {
  const QStringList& words = c.words;
  const QString option = words.value(1).toLower();
  const QString value = words.value(2).toLower();
  const QString name = QStringLiteral("set %1").arg(option).trimmed();
  Options& o = scene_.options;
  // Worked out for every option, but only those that switch something look at it; for the rest it
  // is simply empty.
  const auto flag = onOff(value);
  const auto choose = [&](const QStringList& choices, QString& slot) {
    if (!choices.contains(value))
      return refuse(name, QStringLiteral("choose %1").arg(choices.join(QLatin1String(", "))));
    slot = value;
    return done();
  };
  const auto number = [&](int lo, int hi, int& slot) {
    const std::optional<int> v = roundedNumber(value);
    if (!v || *v < lo || *v > hi)
      return refuse(name, QStringLiteral("give a whole number from %1 to %2").arg(lo).arg(hi));
    slot = *v;
    return done();
  };
  const auto toggle = [&](bool& slot) {
    if (!flag) return refuse(name, QStringLiteral("give on or off"));
    slot = *flag;
    return done();
  };
  if (words.size() > 3) return refuse(name, QStringLiteral("takes one value"));
  if (option == QLatin1String("menus")) {
    if (!flag) return refuse(name, QStringLiteral("give on or off"));
    // Menus belong to the window and not to the scene, so the request goes out as a signal and
    // nothing is stored here.
    emit menusShown(*flag);
    return done(QStringLiteral("Menus %1").arg(value));
  }
  if (option == QLatin1String("display")) {
    if (value != QLatin1String("selected") && value != QLatin1String("normal"))
      return refuse(name, QStringLiteral("choose selected or normal"));
    o.displaySelected = value == QLatin1String("selected");
    return done();
  }
  if (option == QLatin1String("axes")) return toggle(o.axes);
  if (option == QLatin1String("boundbox")) return toggle(o.boundBox);
  if (option == QLatin1String("unitcell")) {
    // The setting is kept even when this molecule has no cell, so it will apply to a later one
    // that has; only the message differs.
    const CommandResult r = toggle(o.unitCell);
    if (r.accepted && o.unitCell && scene_.loaded && !scene_.molecule.cell)
      return done(QStringLiteral("This molecule has no unit cell to draw"));
    return r;
  }
  if (option == QLatin1String("specular")) return toggle(o.specular);
  if (option == QLatin1String("specpower")) return number(1, 100, o.specularPower);
  if (option == QLatin1String("ambient")) return number(0, 100, o.ambient);
  if (option == QLatin1String("slabmode"))
    return choose({"solid", "hollow", "half", "section", "reject"}, o.slabMode);
  if (option == QLatin1String("mouse")) return choose({"vormak", "quanta", "insight"}, o.mouseMode);
  if (option == QLatin1String("strands")) return number(1, 9, o.strands);
  // Sets where the bonds are drawn from. Whether they are drawn at all is decided by the separate
  // ssbonds and hbonds commands.
  if (option == QLatin1String("ssbonds") || option == QLatin1String("hbonds")) {
    if (value != QLatin1String("sidechain") && value != QLatin1String("backbone"))
      return refuse(name, QStringLiteral("choose sidechain or backbone"));
    (option == QLatin1String("ssbonds") ? o.ssbondsAtBackbone : o.hbondsAtBackbone) =
        value == QLatin1String("backbone");
    return done();
  }
  if (option == QLatin1String("vectps")) return toggle(o.vectorPostScript);
  if (option == QLatin1String("hourglass")) return toggle(o.hourglass);
  if (option == QLatin1String("background")) return setBackground(c.rest(2));
  return refuse(name, QStringLiteral("not an option this viewer has"));
}

// "slab off" keeps the depth, so a later "slab on" cuts at the same place. A number sets the depth
// and turns the slab on as well; it must be whole, so 50.5 is refused.
CommandResult Interpreter::slab(const Command& c) {
  const QStringList& words = c.words;
  const QString value = words.value(1, QStringLiteral("on"));
  if (const auto flag = onOff(value)) {
    scene_.options.slab = *flag;
    return done();
  }
  bool ok = false;
  const int percent = value.toInt(&ok);
  if (!ok || percent < 0 || percent > 100)
    return refuse(QStringLiteral("slab"), QStringLiteral("give on, off or a depth from 0 to 100"));
  scene_.options.slabPercent = percent;
  scene_.options.slab = true;
  return done();
}

CommandResult Interpreter::bondsShown(const Command& c) {
  const QString verb = c.verb();
  const QStringList& words = c.words;
  const auto flag = onOff(words.value(1, QStringLiteral("on")));
  if (!flag || words.size() > 2) return refuse(verb, QStringLiteral("give on or off"));
  // Disulphide bonds were already found when the molecule was loaded, so only the option changes.
  if (verb == QLatin1String("ssbonds")) {
    scene_.options.ssbonds = *flag;
    return done(QStringLiteral("%1 disulphide bonds").arg(scene_.ssbonds.size()));
  }
  scene_.options.hbonds = *flag;
  // Hydrogen bonds are looked for the first time they are shown. Turned off before that, the count
  // in the message is 0.
  if (*flag) computeHBonds();
  return done(QStringLiteral("%1 hydrogen bonds").arg(scene_.hbonds.size()));
}

void Interpreter::computeHBonds() {
  if (hbondsFound_) return;
  // A flag, not a test for an empty list, so that a molecule without hydrogen bonds isn't searched
  // again each time. load and zap clear it.
  hbondsFound_ = true;
  scene_.hbonds = findHBonds(scene_.molecule);
}

// The dots of the selected atoms are replaced; the others' stay.
void Interpreter::makeDots(float density) {
  auto& dots = scene_.dots;
  // Each dot holds the index of its atom, which is looked up in the mask; this needs dots of the
  // present molecule only, and load and zap empty the list for that reason.
  dots.erase(std::remove_if(dots.begin(), dots.end(),
                            [this](const Dot& d) { return scene_.selected[d.atom] != 0; }),
             dots.end());
  // The density is also noted in each style, from which writeScript takes its dots command.
  for (std::size_t i = 0; i < scene_.styles.size(); ++i)
    if (scene_.selected[i]) scene_.styles[i].dots = density;
  const std::vector<Dot> added = dotSurface(scene_.molecule, scene_.selected, density);
  dots.insert(dots.end(), added.begin(), added.end());
}

// Count is announced only if the number of selected atoms changes: going from ten atoms to ten
// others sends no signal.
void Interpreter::setSelection(AtomMask selection) {
  const qsizetype before = selectedCount();
  scene_.selected = std::move(selection);
  // Makes the mask as long as the atom list, with new entries unselected, so that loops over the
  // atoms can index it directly.
  scene_.selected.resize(scene_.molecule.atoms.size(), 0);
  const qsizetype after = selectedCount();
  if (after != before) emit itemChanged(QStringLiteral("Count"), QString::number(after));
}

qsizetype Interpreter::selectedCount() const {
  // Counts entries equal to 1, so masks must hold just 0 and 1.
  return std::count(scene_.selected.begin(), scene_.selected.end(), 1);
}

// Only an item that held something is announced, so clearing twice sends nothing more. Each text
// is emptied before its signal, and a listener that asks through item gets the new value.
void Interpreter::clearPick() {
  scene_.picked = -1;
  if (!pick_.isEmpty()) {
    pick_.clear();
    emit itemChanged(QStringLiteral("Pick"), pick_);
  }
  if (!pickXyz_.isEmpty()) {
    pickXyz_.clear();
    emit itemChanged(QStringLiteral("PickXYZ"), pickXyz_);
  }
}

void Interpreter::pickAtom(int atom) {
  // An index outside the molecule is ignored, and the earlier pick stays.
  if (!scene_.loaded || atom < 0 || atom >= int(scene_.molecule.atoms.size())) return;
  const Vec3& p = scene_.molecule.atoms[atom].pos;
  const auto units = [](double v) { return QString::number(std::lround(v * kUnitsPerAngstrom)); };
  scene_.picked = atom;
  pick_ = scene_.molecule.atomExpression(atom);
  // Whole numbers in units of 1/kUnitsPerAngstrom, rounded to the nearest and parted by tabs. Both
  // texts are set before the first signal, so a listener to Pick can already read the matching
  // PickXYZ.
  pickXyz_ = units(p.x) + QLatin1Char('\t') + units(p.y) + QLatin1Char('\t') + units(p.z);
  // Announced at every pick, even of the same atom: each is a new event.
  emit itemChanged(QStringLiteral("Pick"), pick_);
  emit itemChanged(QStringLiteral("PickXYZ"), pickXyz_);
  emit sceneChanged();  // the mark moves to the new atom
}

// The x turn goes first and the y turn acts after it, both about the view's axes. The scene is
// announced once, after both.
void Interpreter::rotateBy(double degreesX, double degreesY) {
  applyRotation(0, degreesX);
  applyRotation(1, degreesY);
  emit sceneChanged();
}

void Interpreter::zoomBy(double factor) {
  // Held to the limits instead of refused: a zoom of 15 doubled stops at 20.
  scene_.view.zoom = std::clamp(scene_.view.zoom * factor, 0.1, 20.0);
  emit sceneChanged();
}

void Interpreter::moveSlabBy(double percent) {
  int& depth = scene_.options.slabPercent;
  // Rounded to whole percents, so a step under half a percent leaves the depth where it is; 98
  // moved by 5 stops at 100. Unlike the slab command, this doesn't turn the slab on.
  depth = std::clamp(depth + int(std::lround(percent)), 0, 100);
  emit sceneChanged();
}

}  // namespace vorlix
