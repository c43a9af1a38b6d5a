#include "interpreter.h"

#include "gifwriter.h"
#include "molscript.h"
#include "postscript.h"
#include "printing.h"
#include "readers.h"
#include "renderer.h"
#include "sunraster.h"
#include "writers.h"

#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>

namespace vorlix {

namespace {

constexpr int kMaxScriptDepth = 8;
constexpr double kUnitsPerAngstrom = 250.0;
constexpr float kLargestSize = 3.0f;  // ångströms, for every representation's size
constexpr float kDefaultDotDensity = 100.0f;

CommandResult refuse(const QString& command, const QString& reason) {
  return {false, QStringLiteral("%1: %2").arg(command, reason)};
}

// An empty message leaves the one of an earlier command in the same string standing.
CommandResult done(const QString& message = QString()) { return {true, message}; }

QStringList wordsOf(const QString& command) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return command.split(blanks, Qt::SkipEmptyParts);
}

// The command's text after its first n words, as typed: file names keep their blanks.
QString restAfter(const QString& command, int n) {
  qsizetype i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < command.size() && command.at(i).isSpace()) ++i;
    while (i < command.size() && !command.at(i).isSpace()) ++i;
  }
  QString rest = command.mid(i).trimmed();
  if (rest.size() >= 2 && ((rest.front() == QLatin1Char('"') && rest.back() == QLatin1Char('"')) ||
                           (rest.front() == QLatin1Char('\'') && rest.back() == QLatin1Char('\''))))
    rest = rest.mid(1, rest.size() - 2);
  return rest;
}

bool is(const QString& word, const char* literal) {
  return word.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0;
}

std::optional<bool> onOff(const QString& word) {
  if (is(word, "on") || is(word, "true")) return true;
  if (is(word, "off") || is(word, "false")) return false;
  return std::nullopt;
}

// "[r,g,b]" with 0 to 255 each, or a colour name such as "red".
std::optional<QRgb> parseColour(const QString& text) {
  const QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
    const QStringList parts = t.mid(1, t.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 3) return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
      bool ok = false;
      rgb[i] = parts[i].trimmed().toInt(&ok);
      if (!ok || rgb[i] < 0 || rgb[i] > 255) return std::nullopt;
    }
    return qRgb(rgb[0], rgb[1], rgb[2]);
  }
  const QColor c = QColor::fromString(t);
  if (!c.isValid() || t.startsWith(QLatin1Char('#')) || t.isEmpty()) return std::nullopt;
  return c.rgb();
}

// A representation's size: on, off, whole viewer units (250 to the ångström) or a decimal
// in ångströms.
std::optional<float> parseSize(const QString& word, QString* why) {
  if (const auto flag = onOff(word)) return *flag ? kAuto : 0.0f;
  bool ok = false;
  const double value = word.toDouble(&ok);
  if (!ok || value < 0) {
    *why = QStringLiteral("\"%1\" is not on, off or a size").arg(word);
    return std::nullopt;
  }
  const double angstroms = word.contains(QLatin1Char('.')) ? value : value / kUnitsPerAngstrom;
  if (angstroms > kLargestSize) {
    *why = QStringLiteral("%1 is larger than %2 (%3 \u00c5)")
               .arg(word)
               .arg(int(kLargestSize * kUnitsPerAngstrom))
               .arg(kLargestSize);
    return std::nullopt;
  }
  return float(angstroms);
}

QRgb hueColour(double fraction) {
  return QColor::fromHsvF(std::clamp(fraction, 0.0, 1.0) * 240.0 / 360.0, 1, 1).rgb();
}

QRgb aminoColour(const QString& name) {
  static const QHash<QString, QRgb> colours = {
      {"ASP", qRgb(230, 10, 10)},   {"GLU", qRgb(230, 10, 10)},   {"LYS", qRgb(20, 90, 255)},
      {"ARG", qRgb(20, 90, 255)},   {"HIS", qRgb(130, 130, 210)}, {"PHE", qRgb(50, 50, 170)},
      {"TYR", qRgb(50, 50, 170)},   {"TRP", qRgb(180, 90, 180)},  {"GLY", qRgb(235, 235, 235)},
      {"ALA", qRgb(200, 200, 200)}, {"CYS", qRgb(230, 230, 0)},   {"MET", qRgb(230, 230, 0)},
      {"SER", qRgb(250, 150, 0)},   {"THR", qRgb(250, 150, 0)},   {"ASN", qRgb(0, 220, 220)},
      {"GLN", qRgb(0, 220, 220)},   {"LEU", qRgb(15, 130, 15)},   {"VAL", qRgb(15, 130, 15)},
      {"ILE", qRgb(15, 130, 15)},   {"PRO", qRgb(220, 150, 130)}};
  return colours.value(name.toUpper(), qRgb(190, 160, 110));
}

// Every residue type its own hue, nucleotides after the amino acids.
QRgb shapelyColour(const QString& name) {
  static const QStringList order = {"ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY",
                                    "HIS", "ILE", "LEU", "LYS", "MET", "PHE", "PRO", "SER",
                                    "THR", "TRP", "TYR", "VAL", "A",   "C",   "G",   "T",
                                    "U",   "DA",  "DC",  "DG",  "DT"};
  const qsizetype i = order.indexOf(name.toUpper());
  if (i < 0) return qRgb(255, 100, 200);
  return QColor::fromHsvF(std::fmod(i * 0.618034, 1.0), 0.75, 0.95).rgb();
}

const QStringList& schemes() {
  static const QStringList names = {"cpk",   "amino",     "shapely",    "group",
                                    "chain", "structure", "temperature"};
  return names;
}

std::vector<QRgb> schemeColours(const Molecule& m, const QString& scheme) {
  std::vector<QRgb> out(m.atoms.size());
  const QString s = scheme.toLower();
  if (s == QLatin1String("cpk")) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = elementColour(m.atoms[i].element);
  } else if (s == QLatin1String("amino") || s == QLatin1String("shapely")) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      const QString& name = m.residueOf(int(i)).name;
      out[i] = s == QLatin1String("amino") ? aminoColour(name) : shapelyColour(name);
    }
  } else if (s == QLatin1String("group")) {
    // Along each chain from blue at its start to red at its end.
    std::size_t first = 0;
    for (std::size_t r = 0; r <= m.residues.size(); ++r) {
      if (r < m.residues.size() && m.residues[r].chain == m.residues[first].chain) continue;
      const std::size_t count = r - first;
      for (std::size_t k = first; k < r; ++k) {
        const Residue& res = m.residues[k];
        const QRgb c = hueColour(count > 1 ? 1.0 - double(k - first) / double(count - 1) : 1.0);
        for (int a = res.firstAtom; a < res.firstAtom + res.atomCount; ++a) out[a] = c;
      }
      first = r;
    }
  } else if (s == QLatin1String("chain")) {
    QStringList chains;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const QString& chain = m.residueOf(int(i)).chain;
      qsizetype k = chains.indexOf(chain);
      if (k < 0) {
        chains.append(chain);
        k = chains.size() - 1;
      }
      out[i] = QColor::fromHsvF(std::fmod(k * 0.618034 + 0.1, 1.0), 0.7, 1).rgb();
    }
  } else if (s == QLatin1String("structure")) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      switch (m.residueOf(int(i)).structure) {
        case Structure::Helix:
          out[i] = qRgb(255, 0, 128);
          break;
        case Structure::Sheet:
          out[i] = qRgb(255, 200, 0);
          break;
        case Structure::Turn:
          out[i] = qRgb(96, 128, 255);
          break;
        case Structure::None:
          out[i] = qRgb(255, 255, 255);
          break;
      }
    }
  } else {
    // Temperature: the coldest atoms blue, the hottest red.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const Atom& a : m.atoms) {
      lo = std::min(lo, a.bfactor);
      hi = std::max(hi, a.bfactor);
    }
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = hueColour(hi > lo ? 1.0 - (m.atoms[i].bfactor - lo) / (hi - lo) : 1.0);
  }
  return out;
}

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

std::vector<Bond> findDisulphides(const Molecule& m) {
  std::vector<int> sulphurs;
  for (int i = 0; i < int(m.atoms.size()); ++i)
    if (m.atoms[i].element == 16 && m.atoms[i].name == QLatin1String("SG") &&
        m.residueOf(i).name == QLatin1String("CYS"))
      sulphurs.push_back(i);
  std::vector<Bond> out;
  for (std::size_t i = 0; i < sulphurs.size(); ++i)
    for (std::size_t j = i + 1; j < sulphurs.size(); ++j)
      if ((m.atoms[sulphurs[i]].pos - m.atoms[sulphurs[j]].pos).length() < 2.5)
        out.push_back({sulphurs[i], sulphurs[j]});
  return out;
}

Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

}  // namespace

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
      if (depth++ == 0) start = i + 1;
    } else if (c == QLatin1Char(']')) {
      if (depth == 0) {
        result.error = QStringLiteral("unmatched \"]\" at character %1").arg(i + 1);
        return result;
      }
      if (--depth == 0) result.commands.append(text.mid(start, i - start).trimmed());
    } else if (depth == 0 && !c.isSpace()) {
      result.error = QStringLiteral("text outside brackets at character %1").arg(i + 1);
      return result;
    }
  }
  if (depth != 0) result.error = QStringLiteral("unmatched \"[\"");
  return result;
}

Interpreter::Interpreter(QObject* parent) : QObject(parent) {}

CommandResult Interpreter::execute(const QString& text) { return finish(runString(text, 0)); }

CommandResult Interpreter::executeCommand(const QString& command) {
  return finish(run(command.trimmed(), 0));
}

CommandResult Interpreter::finish(const CommandResult& result) {
  m_status = result.message.isEmpty() ? QStringLiteral("Ready") : result.message;
  emit sceneChanged();
  emit itemChanged(QStringLiteral("Status"), m_status);
  return result;
}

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

std::optional<QString> Interpreter::item(const QString& name) const {
  if (name == QLatin1String("Name")) return m_scene.loaded ? m_scene.molecule.name : QString();
  if (name == QLatin1String("Count")) return QString::number(selectedCount());
  if (name == QLatin1String("Pick")) return m_pick;
  if (name == QLatin1String("PickXYZ")) return m_pickXyz;
  if (name == QLatin1String("Status")) return m_status;
  return std::nullopt;
}

CommandResult Interpreter::run(const QString& command, int depth) {
  const QStringList words = wordsOf(command);
  if (words.isEmpty()) return done();
  const QString verb = words[0].toLower();
  const QString rest = restAfter(command, 1);
  if (verb == QLatin1String("load")) return load(words, command);
  if (verb == QLatin1String("zap")) return zap();
  if (verb == QLatin1String("select")) return select(rest);
  if (verb == QLatin1String("script") || verb == QLatin1String("source"))
    return script(rest, depth);
  if (verb == QLatin1String("save")) return save(words, command);
  if (verb == QLatin1String("write")) return write(words, command);
  if (verb == QLatin1String("clipboard")) return clipboard();
  if (verb == QLatin1String("print")) return print();
  if (verb == QLatin1String("show")) return show(words);
  if (verb == QLatin1String("structure"))
    return refuse(verb, QStringLiteral("secondary structure is not computed here; it comes from "
                                       "the HELIX, SHEET and TURN records of PDB files"));
  if (verb == QLatin1String("renumber")) return renumber(words);
  if (verb == QLatin1String("rotate")) return rotate(words);
  if (verb == QLatin1String("translate")) return translate(words);
  if (verb == QLatin1String("zoom")) return zoom(words);
  if (verb == QLatin1String("reset")) return reset();
  if (verb == QLatin1String("centre") || verb == QLatin1String("center")) return centre(rest);
  if (verb == QLatin1String("wireframe") || verb == QLatin1String("spacefill") ||
      verb == QLatin1String("backbone") || verb == QLatin1String("ribbons") ||
      verb == QLatin1String("strands") || verb == QLatin1String("dots"))
    return representation(verb, words);
  if (verb == QLatin1String("colour") || verb == QLatin1String("color"))
    return colour(words, command);
  if (verb == QLatin1String("background")) return background(rest);
  if (verb == QLatin1String("set")) return set(words, command);
  if (verb == QLatin1String("slab")) return slab(words);
  if (verb == QLatin1String("ssbonds") || verb == QLatin1String("hbonds"))
    return bondsShown(verb, words);
  if (verb == QLatin1String("quit") || verb == QLatin1String("exit")) {
    emit quitRequested();
    return done(QStringLiteral("Quitting"));
  }
  return refuse(words[0], QStringLiteral("not a command this viewer knows"));
}

CommandResult Interpreter::load(const QStringList& words, const QString& command) {
  QString format = words.value(1).toLower();
  QString path;
  if (isLoadFormat(format)) {
    path = restAfter(command, 2);
    if (path.isEmpty())
      return refuse(QStringLiteral("load %1").arg(format), QStringLiteral("no file name"));
  } else {
    path = restAfter(command, 1);
    if (path.isEmpty()) return refuse(QStringLiteral("load"), QStringLiteral("no file name"));
    format = formatForFile(path);
    if (format.isEmpty())
      return refuse(QStringLiteral("load"),
                    QStringLiteral("cannot tell the format of %1; write load pdb, alchemy, "
                                   "mol2, mdl or xyz before the file name")
                        .arg(path));
  }
  LoadResult result = readMolecule(format, path);
  if (!result.molecule) return refuse(QStringLiteral("load %1").arg(format), result.error);

  m_scene.molecule = std::move(*result.molecule);
  m_scene.loaded = true;
  const Molecule& m = m_scene.molecule;
  m_scene.styles.assign(m.atoms.size(), AtomStyle{});
  const std::vector<QRgb> colours = schemeColours(m, QStringLiteral("cpk"));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    m_scene.styles[i].wireframe = kAuto;
    m_scene.styles[i].colour = colours[i];
  }
  m_scene.ssbonds = findDisulphides(m);
  m_scene.hbonds.clear();
  m_hbondsFound = false;
  if (m_scene.options.hbonds) computeHBonds();
  m_scene.dots.clear();
  m_scene.view = View{};
  m_scene.view.centre = centroid(m, nullptr);
  double farthest = 0;
  for (const Atom& a : m.atoms) {
    const Vec3 d = a.pos - m_scene.view.centre;
    farthest = std::max(farthest, d.dot(d));
  }
  m_scene.view.radius = std::sqrt(farthest) + 2.0;  // room for the spheres at the rim
  clearPick();
  // A new molecule is announced even when its name is the one before.
  emit itemChanged(QStringLiteral("Name"), m.name);
  setSelection(AtomMask(m.atoms.size(), 1));
  return done(QStringLiteral("Loaded %1: %2 atoms").arg(m.name).arg(m.atoms.size()));
}

CommandResult Interpreter::zap() {
  m_scene.loaded = false;
  m_scene.molecule = Molecule{};
  m_scene.styles.clear();
  m_scene.ssbonds.clear();
  m_scene.hbonds.clear();
  m_scene.dots.clear();
  m_hbondsFound = false;
  clearPick();
  emit itemChanged(QStringLiteral("Name"), QString());
  setSelection({});
  return done(QStringLiteral("No molecule loaded"));
}

CommandResult Interpreter::select(const QString& expression) {
  if (expression.isEmpty())
    return refuse(QStringLiteral("select"),
                  QStringLiteral("an atom expression must follow, for example select all"));
  QString error;
  const Selection selection = Selection::parse(expression, &error);
  if (!selection.isValid()) return refuse(QStringLiteral("select %1").arg(expression), error);
  setSelection(selection.evaluate(m_scene.molecule, m_scene.selected));
  return done(QStringLiteral("%1 atoms selected").arg(selectedCount()));
}

CommandResult Interpreter::script(const QString& path, int depth) {
  if (path.isEmpty()) return refuse(QStringLiteral("script"), QStringLiteral("no file name"));
  if (depth >= kMaxScriptDepth)
    return refuse(QStringLiteral("script %1").arg(path),
                  QStringLiteral("scripts call each other too deeply"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return refuse(QStringLiteral("script %1").arg(path),
                  QStringLiteral("cannot be read: %1").arg(file.errorString()));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const CommandResult r = runString(line, depth + 1);
    if (!r.accepted)
      return refuse(QStringLiteral("script %1, line %2").arg(path).arg(i + 1), r.message);
  }
  return done(QStringLiteral("Ran script %1").arg(path));
}

CommandResult Interpreter::save(const QStringList& words, const QString& command) {
  const QString format = words.value(1).toLower();
  const QString name = QStringLiteral("save %1").arg(format).trimmed();
  if (format != QLatin1String("pdb") && format != QLatin1String("alchemy"))
    return refuse(name, QStringLiteral("this viewer saves pdb and alchemy files only"));
  const QString path = restAfter(command, 2);
  if (path.isEmpty()) return refuse(name, QStringLiteral("no file name"));
  if (!m_scene.loaded) return refuse(name, QStringLiteral("no molecule is loaded"));
  const QString error = format == QLatin1String("pdb") ? writePdb(m_scene.molecule, path)
                                                       : writeAlchemy(m_scene.molecule, path);
  if (!error.isEmpty()) return refuse(name, error);
  return done(QStringLiteral("Saved %1").arg(path));
}

CommandResult Interpreter::write(const QStringList& words, const QString& command) {
  const QString format = words.value(1).toLower();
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
         return writeFile(p, vectorPostScript(drawScene(m_scene, m_viewSize),
                                              m_scene.options.vectorPostScript, title()));
       }},
      {QStringLiteral("sun"),
       [&](const QString& p) { return writeSunRaster(picture(), p, false); }},
      {QStringLiteral("sunrle"),
       [&](const QString& p) { return writeSunRaster(picture(), p, true); }},
      {QStringLiteral("molscript"), [&](const QString& p) { return writeMolScript(m_scene, p); }},
      {QStringLiteral("script"), [&](const QString& p) { return writeScript(m_scene, p); }},
  };
  const auto writer = writers.find(format);
  if (writer == writers.end())
    return refuse(name, QStringLiteral("this viewer writes ppm, bmp, gif, ps, monops, vectps, sun "
                                       "and sunrle images, molscript files and scripts"));
  const QString path = restAfter(command, 2);
  if (path.isEmpty()) return refuse(name, QStringLiteral("no file name"));
  if (format == QLatin1String("molscript") && !m_scene.loaded)
    return refuse(name, QStringLiteral("no molecule is loaded"));
  if (const QString error = writer->second(path); !error.isEmpty()) return refuse(name, error);
  return done(QStringLiteral("Wrote %1").arg(path));
}

QImage Interpreter::picture() const { return renderScene(m_scene, m_viewSize); }

QString Interpreter::title() const {
  return m_scene.loaded ? m_scene.molecule.name : QStringLiteral("vorlix");
}

QString Interpreter::saveImage(const QString& path, const char* format) const {
  if (!picture().save(path, format)) return QStringLiteral("%1 cannot be written").arg(path);
  return {};
}

CommandResult Interpreter::print() {
  if (const QString error = printScene(m_scene, m_viewSize); !error.isEmpty())
    return refuse(QStringLiteral("print"), error);
  return done(QStringLiteral("The view was sent to the printer"));
}

CommandResult Interpreter::clipboard() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return refuse(QStringLiteral("clipboard"),
                  QStringLiteral("there is no desktop clipboard here"));
  QGuiApplication::clipboard()->setImage(renderScene(m_scene, m_viewSize));
  return done(QStringLiteral("The picture is on the clipboard"));
}

CommandResult Interpreter::show(const QStringList& words) {
  const QString what = words.value(1).toLower();
  if (what != QLatin1String("information") && what != QLatin1String("sequence"))
    return refuse(QStringLiteral("show %1").arg(what).trimmed(),
                  QStringLiteral("this viewer shows information and sequence only"));
  if (!m_scene.loaded)
    return refuse(QStringLiteral("show %1").arg(what), QStringLiteral("no molecule is loaded"));
  const QString& name = m_scene.molecule.name;
  if (what == QLatin1String("information")) {
    emit textShown(QStringLiteral("Information"), describe(what));
    return done(QStringLiteral("Information on %1 shown").arg(name));
  }
  emit textShown(QStringLiteral("Sequence"), describe(what));
  return done(QStringLiteral("Sequence of %1 shown").arg(name));
}

QString Interpreter::describe(const QString& what) const {
  const Molecule& m = m_scene.molecule;
  if (!m_scene.loaded) return {};
  QStringList lines;
  if (what == QLatin1String("information")) {
    QStringList chains;
    int hetero = 0, waters = 0, hydrogens = 0;
    int runs[4] = {0, 0, 0, 0};
    for (std::size_t r = 0; r < m.residues.size(); ++r) {
      const Residue& res = m.residues[r];
      if (!chains.contains(res.chain) && !res.chain.trimmed().isEmpty()) chains.append(res.chain);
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
          << QStringLiteral("Disulphide bonds: %1").arg(m_scene.ssbonds.size())
          << QStringLiteral("Selected atoms: %1").arg(selectedCount());
    return lines.join(QLatin1Char('\n'));
  }
  // Chains in the order they first appear; a chain's waters and ligands often come last
  // in the file, apart from its polymer.
  QStringList chains;
  QHash<QString, std::vector<const Residue*>> byChain;
  for (const Residue& res : m.residues) {
    if (!byChain.contains(res.chain)) chains.append(res.chain);
    byChain[res.chain].push_back(&res);
  }
  for (const QString& chain : chains) {
    lines << QStringLiteral("Chain %1:")
                 .arg(chain.trimmed().isEmpty() ? QStringLiteral("(none)") : chain);
    const std::vector<const Residue*>& residues = byChain[chain];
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

CommandResult Interpreter::renumber(const QStringList& words) {
  int start = 1;
  if (words.size() > 1) {
    bool ok = false;
    start = words[1].toInt(&ok);
    if (!ok)
      return refuse(QStringLiteral("renumber"),
                    QStringLiteral("\"%1\" is not a whole number").arg(words[1]));
  }
  if (!m_scene.loaded)
    return refuse(QStringLiteral("renumber"), QStringLiteral("no molecule is loaded"));
  int next = start;
  for (std::size_t r = 0; r < m_scene.molecule.residues.size(); ++r) {
    Residue& res = m_scene.molecule.residues[r];
    if (r > 0 && res.chain != m_scene.molecule.residues[r - 1].chain) next = start;
    res.number = next++;
  }
  return done(QStringLiteral("Groups renumbered from %1 in each chain").arg(start));
}

void Interpreter::applyRotation(int axis, double degrees) {
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  Matrix3 turn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  turn[i][i] = c;
  turn[i][j] = -s;
  turn[j][i] = s;
  turn[j][j] = c;
  m_scene.view.rotation = multiply(turn, m_scene.view.rotation);
}

CommandResult Interpreter::rotate(const QStringList& words) {
  const QString axis = words.value(1).toLower();
  bool ok = false;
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

CommandResult Interpreter::translate(const QStringList& words) {
  const QString axis = words.value(1).toLower();
  bool ok = false;
  const double value = words.value(2).toDouble(&ok);
  if ((axis != QLatin1String("x") && axis != QLatin1String("y")) || !ok || words.size() != 3)
    return refuse(QStringLiteral("translate"),
                  QStringLiteral("write translate x or y and -100 to 100"));
  if (value < -100 || value > 100)
    return refuse(QStringLiteral("translate %1").arg(axis),
                  QStringLiteral("%1 is outside -100 to 100").arg(words[2]));
  (axis == QLatin1String("x") ? m_scene.view.shiftX : m_scene.view.shiftY) = value;
  return done();
}

CommandResult Interpreter::zoom(const QStringList& words) {
  bool ok = false;
  const double percent = words.value(1).toDouble(&ok);
  if (!ok || percent < 10 || percent > 2000 || words.size() != 2)
    return refuse(QStringLiteral("zoom"),
                  QStringLiteral("write zoom and a percentage from 10 to 2000"));
  m_scene.view.zoom = percent / 100.0;
  return done();
}

CommandResult Interpreter::reset() {
  View& v = m_scene.view;
  v.rotation = View{}.rotation;
  v.zoom = 1;
  v.shiftX = v.shiftY = 0;
  v.centre = centroid(m_scene.molecule, nullptr);
  return done();
}

CommandResult Interpreter::centre(const QString& argument) {
  if (argument.isEmpty() || is(argument, "all")) {
    m_scene.view.centre = centroid(m_scene.molecule, nullptr);
    return done();
  }
  if (argument.startsWith(QLatin1Char('['))) {
    const QStringList parts = argument.mid(1, argument.size() - 2).split(QLatin1Char(','));
    bool ok[3] = {false, false, false};
    const Vec3 p{parts.value(0).toDouble(&ok[0]), parts.value(1).toDouble(&ok[1]),
                 parts.value(2).toDouble(&ok[2])};
    if (parts.size() != 3 || !argument.endsWith(QLatin1Char(']')) || !ok[0] || !ok[1] || !ok[2])
      return refuse(QStringLiteral("centre"),
                    QStringLiteral("a point is written [x,y,z] in \u00e5ngstr\u00f6ms"));
    m_scene.view.centre = p;
    return done();
  }
  QString error;
  const Selection selection = Selection::parse(argument, &error);
  if (!selection.isValid()) return refuse(QStringLiteral("centre %1").arg(argument), error);
  const AtomMask atoms = selection.evaluate(m_scene.molecule, m_scene.selected);
  if (std::find(atoms.begin(), atoms.end(), 1) == atoms.end())
    return refuse(QStringLiteral("centre %1").arg(argument), QStringLiteral("no atom matches"));
  m_scene.view.centre = centroid(m_scene.molecule, &atoms);
  return done(QStringLiteral("Centred on %1").arg(argument));
}

CommandResult Interpreter::representation(const QString& verb, const QStringList& words) {
  const QString value = words.size() > 1 ? words[1] : QStringLiteral("on");
  if (words.size() > 2) return refuse(verb, QStringLiteral("takes one value: on, off or a size"));
  if (verb == QLatin1String("dots")) {
    float density = 0;
    if (const auto flag = onOff(value)) {
      density = *flag ? kDefaultDotDensity : 0;
    } else {
      bool ok = false;
      density = value.toFloat(&ok);
      if (!ok || density < 0 || density > 1000)
        return refuse(
            verb, QStringLiteral("\"%1\" is not on, off or a density from 1 to 1000").arg(value));
    }
    makeDots(density);
    return done();
  }
  QString why;
  const auto size = parseSize(value, &why);
  if (!size) return refuse(verb, why);
  for (std::size_t i = 0; i < m_scene.styles.size(); ++i) {
    if (!m_scene.selected[i]) continue;
    AtomStyle& s = m_scene.styles[i];
    float& target = verb == QLatin1String("wireframe")   ? s.wireframe
                    : verb == QLatin1String("spacefill") ? s.spacefill
                    : verb == QLatin1String("backbone")  ? s.backbone
                    : verb == QLatin1String("ribbons")   ? s.ribbons
                                                         : s.strands;
    target = *size;
  }
  return done();
}

CommandResult Interpreter::colour(const QStringList& words, const QString& command) {
  static const QStringList classes = {"atoms",   "bonds",  "backbone", "ribbons",
                                      "ssbonds", "hbonds", "dots"};
  QString target = QStringLiteral("atoms");
  QString value = restAfter(command, 1);
  if (classes.contains(words.value(1).toLower())) {
    target = words[1].toLower();
    value = restAfter(command, 2);
  }
  const QString name = QStringLiteral("colour %1").arg(target);
  if (value.isEmpty())
    return refuse(name, QStringLiteral("a colour or a colour scheme must follow"));
  if (is(value, "user"))
    return refuse(QStringLiteral("colour user"),
                  QStringLiteral("this viewer reads no colours from files"));
  if (target == QLatin1String("hbonds") && is(value, "type")) {
    m_scene.options.hbondsByOffset = true;
    return done();
  }
  const bool isAtoms = target == QLatin1String("atoms");
  std::vector<QRgb> colours;
  if (schemes().contains(value.toLower())) {
    if (!isAtoms)
      return refuse(
          name,
          QStringLiteral("schemes colour atoms; give %1 a colour such as [255,0,0]").arg(target));
    colours = schemeColours(m_scene.molecule, value);
  } else if (!isAtoms && is(value, "none")) {
    colours.assign(m_scene.styles.size(), 0);  // follow the atom colour again
  } else {
    const auto rgb = parseColour(value);
    if (!rgb)
      return refuse(
          name, QStringLiteral("\"%1\" is not a colour ([r,g,b] or a name) or scheme").arg(value));
    colours.assign(m_scene.styles.size(), *rgb);
  }
  if (target == QLatin1String("hbonds")) m_scene.options.hbondsByOffset = false;
  for (std::size_t i = 0; i < m_scene.styles.size(); ++i) {
    if (!m_scene.selected[i]) continue;
    AtomStyle& s = m_scene.styles[i];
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

CommandResult Interpreter::background(const QString& argument) {
  const auto rgb = parseColour(argument);
  if (!rgb)
    return refuse(QStringLiteral("background"),
                  QStringLiteral("\"%1\" is not a colour ([r,g,b] or a name)").arg(argument));
  m_scene.options.background = *rgb;
  return done();
}

CommandResult Interpreter::set(const QStringList& words, const QString& command) {
  const QString option = words.value(1).toLower();
  const QString value = words.value(2).toLower();
  const QString name = QStringLiteral("set %1").arg(option).trimmed();
  Options& o = m_scene.options;
  const auto flag = onOff(value);
  const auto choose = [&](const QStringList& choices, QString& slot) {
    if (!choices.contains(value))
      return refuse(name, QStringLiteral("choose %1").arg(choices.join(QLatin1String(", "))));
    slot = value;
    return done();
  };
  const auto number = [&](int lo, int hi, int& slot) {
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok || v < lo || v > hi)
      return refuse(name, QStringLiteral("give a whole number from %1 to %2").arg(lo).arg(hi));
    slot = v;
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
    const CommandResult r = toggle(o.unitCell);
    if (r.accepted && o.unitCell && m_scene.loaded && !m_scene.molecule.cell)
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
  if (option == QLatin1String("ssbonds") || option == QLatin1String("hbonds")) {
    if (value != QLatin1String("sidechain") && value != QLatin1String("backbone"))
      return refuse(name, QStringLiteral("choose sidechain or backbone"));
    (option == QLatin1String("ssbonds") ? o.ssbondsAtBackbone : o.hbondsAtBackbone) =
        value == QLatin1String("backbone");
    return done();
  }
  if (option == QLatin1String("vectps")) return toggle(o.vectorPostScript);
  if (option == QLatin1String("hourglass")) return toggle(o.hourglass);
  if (option == QLatin1String("background")) return background(restAfter(command, 2));
  return refuse(name, QStringLiteral("not an option this viewer has"));
}

CommandResult Interpreter::slab(const QStringList& words) {
  const QString value = words.value(1, QStringLiteral("on"));
  if (const auto flag = onOff(value)) {
    m_scene.options.slab = *flag;
    return done();
  }
  bool ok = false;
  const int percent = value.toInt(&ok);
  if (!ok || percent < 0 || percent > 100)
    return refuse(QStringLiteral("slab"), QStringLiteral("give on, off or a depth from 0 to 100"));
  m_scene.options.slabPercent = percent;
  m_scene.options.slab = true;
  return done();
}

CommandResult Interpreter::bondsShown(const QString& verb, const QStringList& words) {
  const auto flag = onOff(words.value(1, QStringLiteral("on")));
  if (!flag || words.size() > 2) return refuse(verb, QStringLiteral("give on or off"));
  if (verb == QLatin1String("ssbonds")) {
    m_scene.options.ssbonds = *flag;
    return done(QStringLiteral("%1 disulphide bonds").arg(m_scene.ssbonds.size()));
  }
  m_scene.options.hbonds = *flag;
  if (*flag) computeHBonds();
  return done(QStringLiteral("%1 hydrogen bonds").arg(m_scene.hbonds.size()));
}

// Backbone hydrogen bonds: an amide N within 3.5 Å of a carbonyl O of another residue
// at least two along the chain.
void Interpreter::computeHBonds() {
  if (m_hbondsFound) return;
  m_hbondsFound = true;
  const Molecule& m = m_scene.molecule;
  const AtomGrid grid(m, 3.5);
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    const Atom& donor = m.atoms[i];
    const Residue& dr = m.residueOf(i);
    if (donor.name != QLatin1String("N") || !(dr.classes & Protein) ||
        dr.name == QLatin1String("PRO"))
      continue;
    grid.forNear(donor.pos, [&](int j) {
      const Atom& acceptor = m.atoms[j];
      const Residue& ar = m.residueOf(j);
      if (acceptor.name != QLatin1String("O") || !(ar.classes & Protein)) return;
      const int offset = acceptor.residue - donor.residue;
      if (ar.chain == dr.chain && std::abs(offset) < 2) return;
      const double d = (acceptor.pos - donor.pos).length();
      if (d >= 2.5 && d <= 3.5) m_scene.hbonds.push_back({i, j, ar.chain == dr.chain ? offset : 0});
    });
  }
}

// A dot surface over the selected atoms: points on their van der Waals spheres that no
// neighbouring sphere covers.
void Interpreter::makeDots(float density) {
  const Molecule& m = m_scene.molecule;
  auto& dots = m_scene.dots;
  dots.erase(std::remove_if(dots.begin(), dots.end(),
                            [this](const Dot& d) { return m_scene.selected[d.atom] != 0; }),
             dots.end());
  for (std::size_t i = 0; i < m_scene.styles.size(); ++i)
    if (m_scene.selected[i]) m_scene.styles[i].dots = density;
  if (density <= 0) return;
  double largest = 0;
  for (const Atom& a : m.atoms) largest = std::max(largest, vanDerWaalsRadius(a.element));
  const AtomGrid grid(m, 2 * largest);
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    if (!m_scene.selected[i]) continue;
    const double r = vanDerWaalsRadius(m.atoms[i].element);
    const int count = std::max(6, int(std::lround(density / 100.0 * 4 * M_PI * r * r)));
    for (int k = 0; k < count; ++k) {
      const double y = 1 - 2 * (k + 0.5) / count, ring = std::sqrt(1 - y * y);
      const Vec3 p =
          m.atoms[i].pos + Vec3{std::cos(golden * k) * ring, y, std::sin(golden * k) * ring} * r;
      bool covered = false;
      grid.forNear(m.atoms[i].pos, [&](int j) {
        if (covered || j == i) return;
        const double rj = vanDerWaalsRadius(m.atoms[j].element);
        const Vec3 d = p - m.atoms[j].pos;
        covered = d.dot(d) < rj * rj;
      });
      if (!covered) dots.push_back({p, i});
    }
  }
}

void Interpreter::setSelection(AtomMask selection) {
  const qsizetype before = selectedCount();
  m_scene.selected = std::move(selection);
  m_scene.selected.resize(m_scene.molecule.atoms.size(), 0);
  const qsizetype after = selectedCount();
  if (after != before) emit itemChanged(QStringLiteral("Count"), QString::number(after));
}

qsizetype Interpreter::selectedCount() const {
  return std::count(m_scene.selected.begin(), m_scene.selected.end(), 1);
}

void Interpreter::clearPick() {
  m_scene.picked = -1;
  if (!m_pick.isEmpty()) {
    m_pick.clear();
    emit itemChanged(QStringLiteral("Pick"), m_pick);
  }
  if (!m_pickXyz.isEmpty()) {
    m_pickXyz.clear();
    emit itemChanged(QStringLiteral("PickXYZ"), m_pickXyz);
  }
}

void Interpreter::pickAtom(int atom) {
  if (!m_scene.loaded || atom < 0 || atom >= int(m_scene.molecule.atoms.size())) return;
  const Vec3& p = m_scene.molecule.atoms[atom].pos;
  const auto units = [](double v) { return QString::number(std::lround(v * kUnitsPerAngstrom)); };
  m_scene.picked = atom;
  m_pick = m_scene.molecule.atomExpression(atom);
  m_pickXyz = units(p.x) + QLatin1Char('\t') + units(p.y) + QLatin1Char('\t') + units(p.z);
  // Announced at every pick, even of the same atom: each is a new event.
  emit itemChanged(QStringLiteral("Pick"), m_pick);
  emit itemChanged(QStringLiteral("PickXYZ"), m_pickXyz);
  emit sceneChanged();
}

void Interpreter::rotateBy(double degreesX, double degreesY) {
  applyRotation(0, degreesX);
  applyRotation(1, degreesY);
  emit sceneChanged();
}

void Interpreter::zoomBy(double factor) {
  m_scene.view.zoom = std::clamp(m_scene.view.zoom * factor, 0.1, 20.0);
  emit sceneChanged();
}

}  // namespace vorlix
