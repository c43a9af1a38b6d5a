// Loads a 100 000-atom PDB file, tiled from the bundled sample, and reports the viewer's load
// time beside a bare gemmi read of the same file, and the time of a select with its count.
//
//   bench_viewer [runs]

#include "interpreter.h"

#include <gemmi/pdb.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kAtoms = 100000;
constexpr double kSpacing = 60.0;  // ångströms between tiles, more than the sample's extent

// Copies of the sample's atom records on a cubic grid, each copy its own chain, until the
// file holds kAtoms atoms. Serial numbers wrap at 100000, as the five-column field must.
bool writeTiled(const QString& samplePath, const QString& outPath) {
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
  const int tiles = (kAtoms + int(atoms.size()) - 1) / int(atoms.size());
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
      if (serial > kAtoms) break;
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

// The median time of `runs` calls, in milliseconds; `before` runs untimed ahead of each.
double median(int runs, const std::function<void()>& work,
              const std::function<void()>& before = {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tiled.pdb"));
  if (!dir.isValid() || !writeTiled(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path)) {
    std::fprintf(stderr, "bench_viewer: cannot write the tiled molecule\n");
    return 1;
  }

  std::size_t gemmiAtoms = 0;
  const double bare = median(runs, [&] {
    const gemmi::Structure st = gemmi::read_pdb_file(path.toStdString());
    gemmiAtoms = 0;
    for (const gemmi::Chain& c : st.models.front().chains)
      for (const gemmi::Residue& r : c.residues) gemmiAtoms += r.atoms.size();
  });

  vorlix::Interpreter interpreter;
  bool loaded = true;
  const double load = median(runs, [&] {
    loaded = loaded &&
             interpreter.execute(QStringLiteral("[load pdb ") + path + QLatin1Char(']')).accepted;
  });
  if (!loaded) {
    std::fprintf(stderr, "bench_viewer: %s\n", qPrintable(interpreter.status()));
    return 1;
  }

  // The selection changes every time: it starts from none.
  QString count;
  const double select = median(
      runs * 3,
      [&] {
        interpreter.execute(QStringLiteral("[select selected or protein]"));
        count = *interpreter.item(QStringLiteral("Count"));
      },
      [&] { interpreter.execute(QStringLiteral("[select none]")); });

  std::printf("atoms                          %zu (gemmi) %s (viewer)\n", gemmiAtoms,
              qPrintable(QString::number(interpreter.scene().molecule.atoms.size())));
  std::printf("bonds                          %zu\n", interpreter.scene().molecule.bonds.size());
  std::printf("bare gemmi read                %8.1f ms\n", bare);
  std::printf("viewer load                    %8.1f ms  (%.2fx the bare read; target <= 2x)\n",
              load, load / bare);
  std::printf("select selected or protein     %8.2f ms  (Count %s; target <= 10 ms)\n", select,
              qPrintable(count));
  std::printf("median of %d runs (%d for select)\n", runs, runs * 3);
  return 0;
}
