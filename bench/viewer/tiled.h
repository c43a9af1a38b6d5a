// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Large molecules for the benchmarks: copies of the bundled sample on a grid, as PDB or mmCIF.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace benchviewer {

// Builds large test molecules by repeating a small PDB sample on a cubic grid until an exact atom
// count is reached. Both writers load the whole sample, sort its lines into atom and secondary
// structure records, work out how many copies are needed, and shift each copy by multiples of the
// spacing. The PDB writer overwrites fixed columns in copies of the original lines, while the
// mmCIF writer pulls the fields out and prints them as table rows. The two share no state, and
// each returns false when the sample cannot be opened or has no atoms.
inline constexpr double kSpacing = 60.0;  // ångströms between tiles, more than the sample's extent

// Copies of the sample's atom records on a cubic grid, each copy its own chain, until the
// file holds atomCount atoms. Serial numbers wrap at 100000, as the five-column field must.
inline bool writeTiled(const QString& samplePath, const QString& outPath, int atomCount) {
  QFile in(samplePath);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QStringList atoms, structure;
  // Latin-1 gives one character per byte, so the zero-based positions used below match the file's
  // columns.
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
  // Rounds up, so a last, partly filled copy covers the remainder: 100000 atoms from a sample of
  // 1500 need 67 copies, and the cube root of 67, rounded up, gives 5 per side.
  const int tiles = (atomCount + int(atoms.size()) - 1) / int(atoms.size());
  const int perSide = int(std::ceil(std::cbrt(double(tiles))));
  int serial = 1;
  for (int t = 0; t < tiles; ++t) {
    // With 62 letters, copy 62 is chain A again, now with 1000 added to its residue numbers, so it
    // stays distinct from copy 0.
    const QChar chain = chains.at(t % chains.size());
    // Residue numbers move on by 1000 every time the chain letters come round again.
    const int renumber = 1000 * (t / int(chains.size()));
    // Helix and sheet records go out just before their copy's atoms, with the same chain and
    // renumbering, so that they still point at residues of that copy.
    for (const QString& record : structure) {
      QString r = record;
      if (r.startsWith(QLatin1String("HELIX"))) {
        r.replace(19, 1, chain).replace(31, 1, chain);
        // Padding to the old width keeps the later columns in place as long as the number fits in
        // four characters.
        r.replace(21, 4, QStringLiteral("%1").arg(r.mid(21, 4).toInt() + renumber, 4));
        r.replace(33, 4, QStringLiteral("%1").arg(r.mid(33, 4).toInt() + renumber, 4));
      } else {
        r.replace(21, 1, chain).replace(32, 1, chain);
        r.replace(22, 4, QStringLiteral("%1").arg(r.mid(22, 4).toInt() + renumber, 4));
        r.replace(33, 4, QStringLiteral("%1").arg(r.mid(33, 4).toInt() + renumber, 4));
      }
      s << r << '\n';
    }
    // The copy number is split into x, y and z steps, x running fastest: with 5 per side, copy 31
    // sits at (1, 1, 1), a shift of 60 on each axis.
    const double dx = kSpacing * (t % perSide), dy = kSpacing * ((t / perSide) % perSide),
                 dz = kSpacing * (t / (perSide * perSide));
    for (const QString& a : atoms) {
      // Cuts the last copy short at the exact count; the counter itself never wraps, only the
      // printed number does, atom 100000 being written as 0.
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

// The PDB columns of an atom record, cut short lines reading as blanks.
inline QString pdbColumns(const QString& record, int from, int count) {
  // Trimming matters because mmCIF values are separated by blanks: a padded atom name such as " CA
  // " has to become one bare value.
  return record.mid(from, count).trimmed();
}

// Copies of the sample on a cubic grid as an mmCIF file of atomCount atoms, laid out as
// structure tools write it: one row per atom, label and auth items both. Every chain of every
// copy is its own chain, named by the sample's chain and the copy's number ("A0", "B0", "A1",
// ... "B2347"), so that chain names run to several characters; helices and strands follow the
// copies.
inline bool writeTiledCif(const QString& samplePath, const QString& outPath, int atomCount) {
  QFile in(samplePath);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QStringList atoms, helices, strands;
  for (const QString& line : QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("ATOM  ")) || line.startsWith(QLatin1String("HETATM")))
      atoms.append(line);
    else if (line.startsWith(QLatin1String("HELIX ")))
      helices.append(line);
    else if (line.startsWith(QLatin1String("SHEET ")))
      strands.append(line);
  }
  if (atoms.isEmpty()) return false;
  QFile out(outPath);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const int tiles = (atomCount + int(atoms.size()) - 1) / int(atoms.size());
  const int perSide = int(std::ceil(std::cbrt(double(tiles))));
  // A blank chain letter becomes A, so a name is never just a number. All three tables build their
  // names here, which keeps helices and strands tied to their atoms.
  const auto chainOf = [](const QString& letter, int tile) {
    return (letter.isEmpty() ? QStringLiteral("A") : letter) + QString::number(tile);
  };
  QByteArray text;
  text.reserve(1 << 20);
  // A short write counts as failure just as an error does; the buffer is emptied either way.
  const auto flush = [&] {
    const bool ok = out.write(text) == text.size();
    text.clear();
    return ok;
  };
  text += "data_TILE\n_entry.id TILE\n_struct.title 'TILED BENCHMARK MOLECULE'\n#\n";
  text +=
      "loop_\n_struct_conf.conf_type_id\n_struct_conf.id\n_struct_conf.beg_label_comp_id\n"
      "_struct_conf.beg_auth_asym_id\n_struct_conf.beg_auth_seq_id\n"
      "_struct_conf.end_label_comp_id\n_struct_conf.end_auth_asym_id\n"
      "_struct_conf.end_auth_seq_id\n";
  char row[256];
  // Counts on across the copies, so helix identifiers stay unique in the whole table.
  int id = 0;
  for (int t = 0; t < tiles; ++t)
    for (const QString& h : helices) {
      // Residue numbers stay as in the sample, since each copy has chain names of its own. The
      // temporary strings behind the pointers live until the call ends.
      std::snprintf(row, sizeof row, "HELX_P H%d %s %s %d %s %s %d\n", ++id,
                    qPrintable(pdbColumns(h, 15, 3)), qPrintable(chainOf(pdbColumns(h, 19, 1), t)),
                    pdbColumns(h, 21, 4).toInt(), qPrintable(pdbColumns(h, 27, 3)),
                    qPrintable(chainOf(pdbColumns(h, 31, 1), t)), pdbColumns(h, 33, 4).toInt());
      text += row;
    }
  text +=
      "#\nloop_\n_struct_sheet_range.sheet_id\n_struct_sheet_range.id\n"
      "_struct_sheet_range.beg_label_comp_id\n_struct_sheet_range.beg_auth_asym_id\n"
      "_struct_sheet_range.beg_auth_seq_id\n_struct_sheet_range.end_label_comp_id\n"
      "_struct_sheet_range.end_auth_asym_id\n_struct_sheet_range.end_auth_seq_id\n";
  for (int t = 0; t < tiles; ++t)
    for (const QString& s : strands) {
      // The copy number is part of the sheet's name, so strand numbers may repeat from copy to
      // copy: sheet A of copy 3 is A3.
      std::snprintf(row, sizeof row, "%s%d %s %s %s %d %s %s %d\n",
                    qPrintable(pdbColumns(s, 11, 3)), t, qPrintable(pdbColumns(s, 7, 3)),
                    qPrintable(pdbColumns(s, 17, 3)), qPrintable(chainOf(pdbColumns(s, 21, 1), t)),
                    pdbColumns(s, 22, 4).toInt(), qPrintable(pdbColumns(s, 28, 3)),
                    qPrintable(chainOf(pdbColumns(s, 32, 1), t)), pdbColumns(s, 33, 4).toInt());
      text += row;
    }
  // The order of these 19 items must match the 19 values of the row format below; change both
  // together.
  text +=
      "#\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
      "_atom_site.label_atom_id\n_atom_site.label_alt_id\n_atom_site.label_comp_id\n"
      "_atom_site.label_asym_id\n_atom_site.label_entity_id\n_atom_site.label_seq_id\n"
      "_atom_site.pdbx_PDB_ins_code\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n"
      "_atom_site.Cartn_z\n_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n"
      "_atom_site.pdbx_formal_charge\n_atom_site.auth_seq_id\n_atom_site.auth_asym_id\n"
      "_atom_site.pdbx_PDB_model_num\n";
  int serial = 1;
  for (int t = 0; t < tiles && serial <= atomCount; ++t) {
    const double dx = kSpacing * (t % perSide), dy = kSpacing * ((t / perSide) % perSide),
                 dz = kSpacing * (t / (perSide * perSide));
    for (const QString& a : atoms) {
      if (serial > atomCount) break;
      const bool hetero = a.startsWith(QLatin1String("HETATM"));
      const QString chain = chainOf(pdbColumns(a, 21, 1), t);
      const int resNo = pdbColumns(a, 22, 4).toInt();
      const QString element = pdbColumns(a, 76, 2);
      // HETATM rows get entity 2 and a dot for the label sequence number, but keep their residue
      // number in the auth item.
      std::snprintf(row, sizeof row, "%s %d %s %s . %s %s %d %s ? %.3f %.3f %.3f %s %s ? %d %s 1\n",
                    hetero ? "HETATM" : "ATOM", serial, qPrintable(element),
                    qPrintable(pdbColumns(a, 12, 4)), qPrintable(pdbColumns(a, 17, 3)),
                    qPrintable(chain), hetero ? 2 : 1,
                    hetero ? "." : qPrintable(QString::number(resNo)),
                    pdbColumns(a, 30, 8).toDouble() + dx, pdbColumns(a, 38, 8).toDouble() + dy,
                    pdbColumns(a, 46, 8).toDouble() + dz, qPrintable(pdbColumns(a, 54, 6)),
                    qPrintable(pdbColumns(a, 60, 6)), resNo, qPrintable(chain));
      text += row;
      ++serial;
      // A row is at most 255 characters, so writing out at this mark keeps the buffer under 1 MiB
      // between atom rows.
      if (text.size() > (1 << 20) - 512 && !flush()) return false;
    }
  }
  text += "#\n";
  // Writes what is left since the last flush, which for a small molecule is the entire file.
  return flush();
}

}  // namespace benchviewer
