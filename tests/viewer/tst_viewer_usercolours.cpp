// SPDX-License-Identifier: BSD-3-Clause
// Colours from a PDB file's own COLOR records.

#include "io/readers.h"
#include "scene/usercolours.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vorlix;

namespace {

// Builds small PDB texts from COLOR and ATOM records, reads them through readMolecule and checks
// what applyUserColours does to a list with one colour per atom. read() puts the given records
// ahead of seven fixed atoms, so a data row needs only the COLOR lines and the colours expected in
// atom order. The list starts filled with kOwn, which tells an untouched atom from a painted one.
// A malformed record must already make the reading fail, with a message that starts with the
// file's path.
QByteArray atomRecord(int serial, const char* name, const char* residue, char chain, int number) {
  return QStringLiteral("ATOM  %1 %2 %3 %4%5    %6   0.000   0.000  1.00  0.00\n")
      .arg(serial, 5)
      .arg(QLatin1String(name), -4)
      .arg(QLatin1String(residue), 3)
      .arg(QLatin1Char(chain))
      .arg(number, 4)
      .arg(serial * 4.0, 8, 'f', 3)
      .toLatin1();
}

// A COLOR record: the mask holds columns 13 to 26, each colour part its eight columns.
QByteArray colourRecord(const char* mask, const char* red, const char* green, const char* blue) {
  // The 12 leading characters, the 14 of the mask and 4 blanks put the red part at column 31. A
  // shorter mask would shift all three parts.
  QByteArray record = "COLOR       " + QByteArray(mask) + "    ";
  // An empty part becomes eight blanks, which is how the "missing blue" row leaves its value out.
  for (const char* part : {red, green, blue}) record += QByteArray(part).rightJustified(8, ' ');
  return record + '\n';
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);
const QRgb kOwn = qRgb(1, 2, 3);

}  // namespace

namespace viewertest {

class tst_ViewerUserColours : public QObject {
  Q_OBJECT

 private slots:
  void firstMatchingRecordWins_data();
  void firstMatchingRecordWins();
  void fileWithoutRecordsChangesNothing();
  void malformedRecordIsAReaderError_data();
  void malformedRecordIsAReaderError();

 private:
  std::optional<Molecule> read(const QByteArray& records, QString* error = nullptr);
  QTemporaryDir dir_;
};

// Seven atoms in three residues of two chains, after the records given.
std::optional<Molecule> tst_ViewerUserColours::read(const QByteArray& records, QString* error) {
  const QString path =
      writeTestFile(dir_, QStringLiteral("coloured.pdb"),
                    records + atomRecord(1, " N", "ALA", 'A', 1) +
                        atomRecord(2, " CA", "ALA", 'A', 1) + atomRecord(3, " O", "ALA", 'A', 1) +
                        atomRecord(4, " CA", "GLY", 'A', 2) + atomRecord(5, " O", "GLY", 'A', 2) +
                        atomRecord(6, " CA", "GLY", 'B', 3) + atomRecord(7, " O", "GLY", 'B', 3));
  // Here the caller's error text stays as it was, so a failed write shows up as an empty message.
  if (path.isEmpty()) return std::nullopt;
  LoadResult result = readMolecule(QStringLiteral("pdb"), path);
  if (error) *error = result.error;
  // A member of a local is not moved on return by itself; without std::move the molecule would be
  // copied.
  return std::move(result.molecule);
}

void tst_ViewerUserColours::firstMatchingRecordWins_data() {
  QTest::addColumn<QByteArray>("records");
  QTest::addColumn<std::vector<QRgb>>("expected");
  // Atom 7 is an O in chain B and fits the first and third masks; it stays red because the O
  // record comes first. Atom 6, a CA in the same chain, falls through to blue.
  QTest::newRow("name, residue, chain, number")
      << colourRecord(" O   ??? ?????", "1.000", "0.000", "0.000") +
             colourRecord(" CA  GLY A   2", "0", "1", "0") +
             colourRecord("???? ??? B????", "0.0", "0.0", "1.0")
      << std::vector<QRgb>{kOwn, kOwn, kRed, kGreen, kRed, kBlue, kRed};
  // Half of 255 is 127.5, so the expected 128 also pins down rounding up. The second record fits
  // the O atoms but comes too late.
  QTest::newRow("every column any") << colourRecord("??????????????", "0.5", "0.5", "0.5") +
                                           colourRecord(" O   ??? ?????", "1", "0", "0")
                                    << std::vector<QRgb>(7, qRgb(128, 128, 128));
  // Residue 1 fills its four columns as three blanks and a 1, so the "?" has to accept a blank.
  // Residues 2 and 3 fail on the last digit.
  QTest::newRow("a wildcard inside the number")
      << colourRecord("???? ??? ?  ?1", "0", "1", "0")
      << std::vector<QRgb>{kGreen, kGreen, kGreen, kOwn, kOwn, kOwn, kOwn};
}

void tst_ViewerUserColours::firstMatchingRecordWins() {
  QFETCH(QByteArray, records);
  QFETCH(std::vector<QRgb>, expected);
  QString error;
  const std::optional<Molecule> m = read(records, &error);
  QVERIFY2(m, qPrintable(error));
  std::vector<QRgb> colours(m->atoms.size(), kOwn);
  QVERIFY(applyUserColours(*m, colours));
  QCOMPARE(colours, expected);
}

void tst_ViewerUserColours::fileWithoutRecordsChangesNothing() {
  const std::optional<Molecule> m = read({});
  QVERIFY(m);
  std::vector<QRgb> colours(m->atoms.size(), kOwn);
  // False tells the caller that the file brought no colours of its own.
  QVERIFY(!applyUserColours(*m, colours));
  QCOMPARE(colours, std::vector<QRgb>(m->atoms.size(), kOwn));
}

void tst_ViewerUserColours::malformedRecordIsAReaderError_data() {
  QTest::addColumn<QByteArray>("records");
  QTest::addColumn<QString>("expected");
  QTest::newRow("letters") << colourRecord("??????????????", "1.0x", "0", "0") << "line 1: the red";
  QTest::newRow("above one") << "HEADER\n" + colourRecord("??????????????", "1", "1.5", "0")
                             << "line 2: the green";
  QTest::newRow("missing blue") << colourRecord("??????????????", "1", "1", "")
                                << "line 1: the blue";
  QTest::newRow("below zero") << colourRecord("??????????????", "-0.1", "1", "1") << "the red";
}

void tst_ViewerUserColours::malformedRecordIsAReaderError() {
  QFETCH(QByteArray, records);
  QFETCH(QString, expected);
  QString error;
  QVERIFY(!read(records, &error));
  // Also catches a file that could not be written, since the message would then be empty.
  QVERIFY2(error.startsWith(dir_.filePath(QStringLiteral("coloured.pdb"))), qPrintable(error));
  QVERIFY2(error.contains(expected), qPrintable(error));
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerUserColours)
#include "tst_viewer_usercolours.moc"
