// SPDX-License-Identifier: BSD-3-Clause
#include "io/readers.h"

#include "io/readhelpers.h"

#include <QFileInfo>
#include <QStringList>

namespace vorlix {

// Turns a format word and a file, or its bytes already in memory, into a finished molecule or an
// error text. readMolecule() fetches the bytes and passes them to readMoleculeData(), which picks
// the reader by the lower-case word. A ReadError thrown on the way becomes the error of the
// result, so a result with a molecule has an empty error.
bool isLoadFormat(const QString& format) {
  static const QStringList formats = {"pdb", "cif", "alchemy", "mol2", "mdl", "xyz"};
  return formats.contains(format.toLower());
}

namespace {

LoadResult notAFormat(const QString& format) {
  return {std::nullopt,
          QStringLiteral("\"%1\" is not a file format this viewer reads").arg(format)};
}

}  // namespace

LoadResult readMolecule(const QString& format, const QString& path) {
  if (!isLoadFormat(format)) return notAFormat(format);
  if (!QFileInfo(path).isFile())
    return {std::nullopt, QStringLiteral("%1: no such file").arg(path)};
  QByteArray data;
  try {
    data = readContents(path);
  } catch (const ReadError& e) {
    return {std::nullopt, describe(path, e)};
  }
  return readMoleculeData(format, std::move(data), path);
}

LoadResult readMoleculeData(const QString& format, QByteArray data, const QString& path) {
  const QString kind = format.toLower();
  if (!isLoadFormat(kind)) return notAFormat(format);
  Molecule m;
  m.path = path;
  m.format = kind;
  int molecules = 1;
  try {
    if (kind == QLatin1String("pdb")) {
      readPdb(m, data, path);
    } else if (kind == QLatin1String("cif")) {
      // The reader takes over the bytes here, so data must not be used after this call.
      molecules = readCif(m, std::move(data), path);
    } else {
      const QStringList lines = readLines(data);
      if (kind == QLatin1String("alchemy")) {
        readAlchemy(m, lines);
      } else if (kind == QLatin1String("mol2")) {
        readMol2(m, lines);
        molecules = mol2MoleculeCount(lines);
      } else if (kind == QLatin1String("mdl")) {
        readMdl(m, lines);
        molecules = mdlMoleculeCount(lines);
      } else {
        readXyz(m, lines);
      }
      // Duplicates go first, so that the test below sees the file's own bonds; distances supply
      // bonds only where the file gave none.
      removeDuplicateBonds(m);
      if (m.bonds.empty()) addDistanceBonds(m);
    }
  } catch (const ReadError& e) {
    return {std::nullopt, describe(path, e)};
  }
  if (m.atoms.empty())
    return {std::nullopt, QStringLiteral("%1: the file holds no atoms").arg(path)};
  // For "1abc.pdb.gz" the chop leaves "1abc.pdb", whose complete base name is "1abc"; "a.b.xyz"
  // gives "a.b".
  if (m.name.isEmpty())
    m.name = QFileInfo(isCompressed(path) ? path.chopped(3) : path).completeBaseName();
  finishMolecule(m);
  return {std::move(m), {}, molecules};
}

}  // namespace vorlix
