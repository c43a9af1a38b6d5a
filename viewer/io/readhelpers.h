// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What the readers of every format share: their failure, the checks of numbers and
// coordinates, and the building of atoms and residues.

#include "model/molecule.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlix {

// A reader's failure; the line number is 0 when the fault belongs to no one line.
struct ReadError {
  int line;
  QString what;
};

QString describe(const QString& path, const ReadError& e);

// Adds an atom, opening a new residue when name, number or chain change.
void appendAtom(Molecule& m, const QString& resName, int resNo, const QString& chain, Atom atom);

// The words of a line, split at blanks.
QStringList fields(const QString& line);
double number(const QString& text, int line, const char* what);
int integer(const QString& text, int line, const char* what);

// Far wider than any molecule, a crystal's unit cells included; coordinates beyond it come
// from a damaged file and would only spread the drawing and the bond search over nothing.
constexpr double kLargestCoordinate = 1e5;

inline bool withinReach(double v) { return std::isfinite(v) && std::abs(v) <= kLargestCoordinate; }

// v itself, or a ReadError that says why it is no coordinate.
double coordinate(double v, int line, QChar axis, const QString& text);
// A B factor as the atom keeps it: 0 where the file gives no number that a float holds, so that
// the temperature colours and selections meet only real values.
float bFactor(double v);

// x, y and z from three words, the first at `first`.
Vec3 coordinates(const QStringList& f, int first, int line);

// A count from a header: never negative; the readers check it against the lines that follow.
int count(const QString& text, int line, const char* what);

// A bond between atoms numbered from 1 in the file.
void appendBond(Molecule& m, int a, int b, int line);

bool isCompressed(const QString& path);

// The whole file, unpacked first when its name ends in ".gz".
QByteArray readContents(const QString& path);

QStringList readLines(const QByteArray& data);

// Small-molecule files name no residues; their atoms form one group, named by their element.
void appendSmallMoleculeAtom(Molecule& m, int element, const Vec3& pos, int serial);

// gemmi's errors begin "name:line", perhaps with a column after; the line moves into the
// error's own place.
ReadError cifError(const std::string& what, const std::string& name);

// Names repeat (every residue has its N and CA), so each distinct text is made once and
// shared; names of up to eight characters are looked up by their bytes as a number.
class SharedNames {
 public:
  QString operator()(std::string_view text);

 private:
  struct Recent {
    std::uint64_t code = ~std::uint64_t(0);
    QString text;
  };
  std::unordered_map<std::uint64_t, QString> names_;
  // The texts met last, by a hash of their code: most lookups end here.
  std::array<Recent, 256> recent_;
};

// One atom of a residue position (chain, number and insertion code), as the file gives it.
struct PositionAtom {
  char altloc;  // '\0' for none
  std::string_view residueName, name;
};

// One conformer of the atoms at one residue position: those without an alternate location
// and those of the first letter that appears there, of the residue type of the first of them;
// at a position with alternate locations, no atom name twice (the first stays). Sets keep[i]
// for the atoms that stay; returns whether the position has alternate locations, in which
// case the atoms that stay form one residue.
bool chooseConformer(const std::vector<PositionAtom>& atoms, std::vector<char>& keep);

// Builds residues from atom records in the file's order, one residue position (chain, number
// and insertion code) at a time, keeping one conformer of each (see chooseConformer). The
// texts it is given must stay valid until the position is complete: until an atom of another
// position comes, or finish().
class ConformerBuilder {
 public:
  explicit ConformerBuilder(Molecule& m) : m_(m) {}

  // `atom` without its name and residue, which come from the texts.
  void add(std::string_view chain, int number, char insertion, char altloc,
           std::string_view residueName, std::string_view name, Atom atom);
  void finish();

 private:
  Molecule& m_;
  SharedNames names_;
  std::string_view chain_;
  int number_ = 0;
  char insertion_ = '\0';
  int first_ = 0;  // the position's first atom in the molecule
  std::vector<PositionAtom> position_;
  std::vector<char> keep_;
};

// The readers of each format; they throw ReadError.
void readAlchemy(Molecule& m, const QStringList& lines);
void readMol2(Molecule& m, const QStringList& lines);
void readMdl(Molecule& m, const QStringList& lines);
// How many molecules a mol2 or MDL (SDF) file holds; the readers take the first.
int mol2MoleculeCount(const QStringList& lines);
int mdlMoleculeCount(const QStringList& lines);
void readXyz(Molecule& m, const QStringList& lines);
void readPdb(Molecule& m, const QByteArray& data, const QString& path);
// Takes the file, to free it as soon as it is read. Returns how many structures (data blocks
// with atoms) the file holds; the reader takes the first.
int readCif(Molecule& m, QByteArray data, const QString& path);

}  // namespace vorlix
