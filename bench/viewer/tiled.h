#pragma once

// A large molecule for the benchmarks: copies of the bundled sample on a grid.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cmath>

namespace benchviewer {

inline constexpr double kSpacing = 60.0;  // ångströms between tiles, more than the sample's extent

// Copies of the sample's atom records on a cubic grid, each copy its own chain, until the
// file holds atomCount atoms. Serial numbers wrap at 100000, as the five-column field must.
inline bool writeTiled(const QString& samplePath, const QString& outPath, int atomCount) {
  QFile in(samplePath);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QStringList atoms, structure;
  for (const QString& line : QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("ATOM  ")) || line.startsWith(QLatin1String("HETATM")))
      atoms.append(line);
    else if (line.startsWith(QLatin1String("HELIX ")) || line.startsWith(QLatin1String("SHEET ")))
      structure.append(line);
  }
  if (atoms.isEmpty()) return false;
  const QString chains =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QFile out(outPath);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream s(&out);
  s << "HEADER    BENCHMARK                               20-DEC-25   TILE\n";
  const int tiles = (atomCount + int(atoms.size()) - 1) / int(atoms.size());
  const int perSide = int(std::ceil(std::cbrt(double(tiles))));
  int serial = 1;
  for (int t = 0; t < tiles; ++t) {
    const QChar chain = chains.at(t % chains.size());
    // Residue numbers move on by 1000 every time the chain letters come round again.
    const int renumber = 1000 * (t / int(chains.size()));
    for (const QString& record : structure) {
      QString r = record;
      if (r.startsWith(QLatin1String("HELIX"))) {
        r.replace(19, 1, chain).replace(31, 1, chain);
        r.replace(21, 4, QStringLiteral("%1").arg(r.mid(21, 4).toInt() + renumber, 4));
        r.replace(33, 4, QStringLiteral("%1").arg(r.mid(33, 4).toInt() + renumber, 4));
      } else {
        r.replace(21, 1, chain).replace(32, 1, chain);
        r.replace(22, 4, QStringLiteral("%1").arg(r.mid(22, 4).toInt() + renumber, 4));
        r.replace(33, 4, QStringLiteral("%1").arg(r.mid(33, 4).toInt() + renumber, 4));
      }
      s << r << '\n';
    }
    const double dx = kSpacing * (t % perSide), dy = kSpacing * ((t / perSide) % perSide),
                 dz = kSpacing * (t / (perSide * perSide));
    for (const QString& a : atoms) {
      if (serial > atomCount) break;
      QString r = a;
      r.replace(6, 5, QStringLiteral("%1").arg(serial % 100000, 5));
      r.replace(21, 1, chain);
      r.replace(22, 4, QStringLiteral("%1").arg(r.mid(22, 4).toInt() + renumber, 4));
      r.replace(30, 8, QStringLiteral("%1").arg(r.mid(30, 8).toDouble() + dx, 8, 'f', 3));
      r.replace(38, 8, QStringLiteral("%1").arg(r.mid(38, 8).toDouble() + dy, 8, 'f', 3));
      r.replace(46, 8, QStringLiteral("%1").arg(r.mid(46, 8).toDouble() + dz, 8, 'f', 3));
      s << r << '\n';
      ++serial;
    }
  }
  s << "END\n";
  return true;
}

}  // namespace benchviewer
