// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include "commands/fetcher.h"
#include "export/gifwriter.h"
#include "export/molscript.h"
#include "export/pngwriter.h"
#include "export/postscript.h"
#include "export/printing.h"
#include "export/scriptwriter.h"
#include "export/sunraster.h"
#include "io/readers.h"
#include "io/writers.h"
#include "platform/dbus/RemoteControlNames.h"
#include "render/renderer.h"
#include "scene/colourschemes.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>

#include <cmath>
#include <functional>
#include <map>

namespace vorlix {

namespace dbus = platform::dbus;

namespace {

// Carries out the commands that load or remove a molecule, run scripts, and send the view or the
// molecule to a file, the printer or the clipboard. A loaded and a fetched molecule both go
// through adopt(), which has present() replace the molecule in scene_ and the data that depends on
// it; zap() empties the same data. The export helpers return an error text, empty on success, and
// the handlers turn it into a refusal or an answer.
constexpr int kMaxScriptDepth = 8;

}  // namespace

CommandResult Interpreter::print(const Command& c) {
  if (const QString error = printScene(scene_, viewSize_); !error.isEmpty())
    return refuse(c.verb(), error);
  return done(QStringLiteral("The view was sent to the printer"));
}
CommandResult Interpreter::load(const Command& c) {
  // Comes before the checks, so even a refused load ends a running fetch. Otherwise the fetched
  // molecule could arrive later and replace the one loaded here.
  fetcher_->cancel();
  const QStringList& words = c.words;
  QString format = words.value(1).toLower();
  QString path;
  // A first word that names a format is not tried as a file name: "load pdb" is refused for want
  // of one. Without a format word, "load my file.cif" keeps the whole "my file.cif" as the path.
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
  // The scene is still untouched here, so a file that cannot be read leaves the old molecule in
  // place.
  if (!result.molecule) return refuse(QStringLiteral("load %1").arg(format), result.error);
  return done(adopt(std::move(result)));
}
// The result must hold a molecule, since it is dereferenced unchecked; load() and fetchArrived()
// test for it first. The molecule is moved out, so the message is built from the one in the scene.
QString Interpreter::adopt(LoadResult&& result) {
  asymmetricUnit_.reset();
  present(std::move(*result.molecule));
  const Molecule& m = scene_.molecule;
  QString message = QStringLiteral("Loaded %1: %2 atoms").arg(m.name).arg(m.atoms.size());
  // A crystal file's data blocks each hold a structure.
  if (result.moleculesInFile > 1)
    message +=
        QStringLiteral(", the first of %1 %2 in %3")
            .arg(result.moleculesInFile)
            .arg(QLatin1String(m.format == QLatin1String("cif") ? "structures" : "molecules"))
            .arg(QFileInfo(m.path).fileName());
  return message;
}
// Replaces the molecule and rebuilds what depends on its atoms. The molecule has to be in place
// first, because the styles, bonds, centre and radius are all worked out from it.
void Interpreter::present(Molecule molecule) {
  scene_.molecule = std::move(molecule);
  scene_.loaded = true;
  scene_.packing.clear();
  const Molecule& m = scene_.molecule;
  // Styles share their index with the atoms, so this must size the list before the loop below
  // writes colours into it.
  scene_.styles.assign(m.atoms.size(), AtomStyle{});
  const std::vector<QRgb> colours = schemeColours(m, QStringLiteral("cpk"));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    scene_.styles[i].wireframe = kAuto;
    scene_.styles[i].colour = colours[i];
  }
  scene_.ssbonds = findDisulphides(m);
  scene_.hbonds.clear();
  // Reset before the search, which is made at once only when the option for hydrogen bonds is on.
  hbondsFound_ = false;
  if (scene_.options.hbonds) computeHBonds();
  scene_.dots.clear();
  scene_.view = View{};
  // Set after the view is reset, which would otherwise wipe the new centre.
  scene_.view.centre = centroid(m, nullptr);
  double farthest = 0;
  for (const Atom& a : m.atoms) {
    const Vec3 d = a.pos - scene_.view.centre;
    // Holds the squared distance, so one root at the end is enough: an atom at (3, 4, 0) from the
    // centre gives 25, and the radius becomes 5 + 2 = 7. With no atoms it stays 0 and the radius
    // is 2.
    farthest = std::max(farthest, d.dot(d));
  }
  scene_.view.radius = std::sqrt(farthest) + 2.0;  // room for the spheres at the rim
  clearPick();
  // A new molecule is announced even when its name is the one before.
  emit itemChanged(dbus::kItemName, m.name);
  // One entry for each atom, all set: a new molecule starts wholly selected.
  setSelection(AtomMask(m.atoms.size(), 1));
}
// Empties the lists that run parallel to the atoms together with the molecule, so that no index
// outlives it. The display options in scene_ are not reset here.
CommandResult Interpreter::zap(const Command&) {
  fetcher_->cancel();
  scene_.loaded = false;
  scene_.molecule = Molecule{};
  asymmetricUnit_.reset();
  scene_.packing.clear();
  scene_.styles.clear();
  scene_.ssbonds.clear();
  scene_.hbonds.clear();
  scene_.dots.clear();
  hbondsFound_ = false;
  clearPick();
  emit itemChanged(dbus::kItemName, QString());
  setSelection({});
  return done(QStringLiteral("No molecule loaded"));
}
CommandResult Interpreter::script(const Command& c) {
  const QString path = c.rest(1);
  const int depth = c.depth;
  if (path.isEmpty()) return refuse(QStringLiteral("script"), QStringLiteral("no file name"));
  // A script typed at depth 0 runs its lines at depth 1, and so on; a line at depth 8 can start no
  // further script, so at most eight are nested. This also stops a script that calls itself.
  if (depth >= kMaxScriptDepth)
    return refuse(QStringLiteral("script %1").arg(path),
                  QStringLiteral("scripts call each other too deeply"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return refuse(QStringLiteral("script %1").arg(path),
                  QStringLiteral("cannot be read: %1").arg(file.errorString()));
  // The whole file is read before the first line runs, so a command that rewrites the script does
  // not change this run.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // Blank lines and those starting with # are skipped but still counted, so i + 1 is the line
  // number an editor shows.
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const CommandResult r = runString(line, depth + 1);
    // The first refusal ends the script, and what the earlier lines did stays done. With nested
    // scripts each level puts its own path and line before the reason.
    if (!r.accepted)
      return refuse(QStringLiteral("script %1, line %2").arg(path).arg(i + 1), r.message);
  }
  return done(QStringLiteral("Ran script %1").arg(path));
}
CommandResult Interpreter::save(const Command& c) {
  const QStringList& words = c.words;
  const QString format = words.value(1).toLower();
  // For a bare "save" the format is empty, and trimming takes off the blank left behind.
  const QString name = QStringLiteral("save %1").arg(format).trimmed();
  if (format != QLatin1String("pdb") && format != QLatin1String("alchemy"))
    return refuse(name, QStringLiteral("this viewer saves pdb and alchemy files only"));
  const QString path = c.rest(2);
  if (path.isEmpty()) return refuse(name, QStringLiteral("no file name"));
  if (!scene_.loaded) return refuse(name, QStringLiteral("no molecule is loaded"));
  // The check above lets only two formats through, so whatever is not pdb here is alchemy.
  const QString error = format == QLatin1String("pdb") ? writePdb(scene_.molecule, path)
                                                       : writeAlchemy(scene_.molecule, path);
  if (!error.isEmpty()) return refuse(name, error);
  return done(QStringLiteral("Saved %1").arg(path));
}
// Looks the format up in a table of writers and runs the one found. The lambdas capture by
// reference, which holds because they are called before this method returns; building the table
// draws nothing.
CommandResult Interpreter::write(const Command& c) {
  const QString format = c.words.value(1).toLower();
  const QString name = QStringLiteral("write %1").arg(format).trimmed();
  // Each format and how it is written: images of the view, or texts of the scene.
  const std::map<QString, std::function<QString(const QString&)>> writers = {
      {QStringLiteral("ppm"), [&](const QString& p) { return saveImage(p, "PPM"); }},
      {QStringLiteral("bmp"), [&](const QString& p) { return saveImage(p, "BMP"); }},
      {QStringLiteral("png"), [&](const QString& p) { return writePng(scene_, viewSize_, p); }},
      {QStringLiteral("gif"), [&](const QString& p) { return writeGif(picture(), p); }},
      {QStringLiteral("ps"),
       [&](const QString& p) { return writeFile(p, rasterPostScript(picture(), true, title())); }},
      {QStringLiteral("monops"),
       [&](const QString& p) { return writeFile(p, rasterPostScript(picture(), false, title())); }},
      {QStringLiteral("vectps"),
       [&](const QString& p) {
         // Works from the drawn scene and not from the pixels of picture(), which the raster
         // formats use.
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
    return refuse(name, QStringLiteral("this viewer writes png, ppm, bmp, gif, ps, monops, vectps, "
                                       "sun and sunrle images, molscript files and scripts"));
  const QString path = c.rest(2);
  if (path.isEmpty()) return refuse(name, QStringLiteral("no file name"));
  // Only molscript is refused here without a molecule; the other formats go on to their writers
  // with the empty scene.
  if (format == QLatin1String("molscript") && !scene_.loaded)
    return refuse(name, QStringLiteral("no molecule is loaded"));
  if (const QString error = writer->second(path); !error.isEmpty()) return refuse(name, error);
  return done(QStringLiteral("Wrote %1").arg(path));
}
// Renders anew at each call, so a caller that needs the image twice should keep it, as clipboard()
// does.
QImage Interpreter::picture() const { return renderScene(scene_, viewSize_); }
QString Interpreter::title() const {
  return scene_.loaded ? scene_.molecule.name : QStringLiteral("vorlix");
}
// QSaveFile writes beside the target and replaces it only on commit, so a failure before that
// leaves an existing file as it was. The view is not rendered when the file cannot be opened.
QString Interpreter::saveImage(const QString& path, const char* format) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !picture().save(&file, format)) {
    file.cancelWriting();
    return QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
  }
  return commitFile(file);
}
CommandResult Interpreter::clipboard(const Command&) {
  // The cast fails for an application without a GUI, and also when there is no application object;
  // QGuiApplication's clipboard must not be asked for then.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return refuse(QStringLiteral("clipboard"),
                  QStringLiteral("there is no desktop clipboard here"));
  // Qt's own image type for Qt programs, and PNG, which every other program can paste.
  const QImage image = picture();
  QByteArray png;
  QBuffer buffer(&png);
  // The PNG is made in memory before anything is offered, so a failure here leaves the clipboard
  // as it was.
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return refuse(QStringLiteral("clipboard"), QStringLiteral("the picture cannot be made"));
  auto* offered = new QMimeData;
  offered->setImageData(image);
  offered->setData(QStringLiteral("image/png"), png);
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Hands over ownership of the data. Since the call returns nothing, success is judged by reading
  // the clipboard back and looking for the PNG.
  clipboard->setMimeData(offered);
  // A desktop may have no clipboard to give: a Wayland compositor takes one only from a
  // program on one of its seats, and without a seat it keeps nothing.
  const QMimeData* held = clipboard->mimeData();
  if (!held || !held->hasFormat(QStringLiteral("image/png"))) {
    // Qt's Wayland clipboard drops what it cannot give to a seat without freeing it; the
    // others keep what they were given, and free it themselves.
    if (held != offered && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
      delete offered;
    return refuse(QStringLiteral("clipboard"),
                  QStringLiteral("the desktop has no clipboard to take the picture"));
  }
  return done(QStringLiteral("The picture is on the clipboard"));
}

}  // namespace vorlix
