// SPDX-License-Identifier: BSD-3-Clause
// Every picture and text the viewer writes, read back: raster files against the view's own
// pixels, PostScript by its structure and, where Ghostscript is installed, by rendering it.

#include "commands/interpreter.h"
#include "export/postscript.h"
#include "export/printing.h"
#include "imagedifference.h"
#include "render/renderer.h"
#include "testfiles.h"

#include <gif_lib.h>

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdlib>

using namespace vorlix;

namespace {

// Writes the same mixed scene in each export format and compares the result with a fresh rendering
// of that scene, or with the text the format requires. Each test starts with a new interpreter and
// a view of fixed size, runs commands that write into a shared temporary directory, and reads the
// files back through the decoders here, which return a null image for a file they can't read.
// Raster formats are compared pixel by pixel, vector PostScript by the area it covers, and
// MolScript and titles as text. Tests that need Ghostscript skip themselves when it is absent.
const QString kSample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
// An odd width, so Sun raster rows need their padding byte.
const QSize kView(123, 77);

// A file that can't be opened gives an empty array, which readSunRaster turns into a null image
// because it is shorter than the header.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A Sun rasterfile decoded by its published layout, not by the writer's code.
QImage readSunRaster(const QByteArray& file) {
  if (file.size() < 32) return {};
  // The header is eight big-endian 32-bit words. Those used below are the width (1), the height
  // (2), the bits per pixel (3), the length of the data (4) and the encoding (5).
  const auto word = [&](int i) { return qFromBigEndian<quint32>(file.constData() + 4 * i); };
  if (word(0) != 0x59a66a95 || word(3) != 24 || word(6) != 0 || word(7) != 0) return {};
  const int w = int(word(1)), h = int(word(2));
  QByteArray data = file.mid(32);
  // The length in the header counts the bytes as stored, so it is checked before the runs are
  // expanded.
  if (qsizetype(word(4)) != data.size()) return {};
  // In the run-length form 0x80 is an escape: followed by 0 it is a plain 0x80, otherwise by a
  // count less one and the value. The bytes 80 04 FF become five times FF. An escape cut off by
  // the end of the data makes the whole file unreadable.
  if (word(5) == 2) {
    QByteArray plain;
    for (qsizetype i = 0; i < data.size();) {
      if (uchar(data[i]) != 0x80) {
        plain += data[i++];
      } else if (i + 1 < data.size() && data[i + 1] == 0) {
        plain += char(0x80);
        i += 2;
      } else if (i + 2 < data.size()) {
        plain += QByteArray(uchar(data[i + 1]) + 1, data[i + 2]);
        i += 3;
      } else {
        return {};
      }
    }
    data = plain;
  } else if (word(5) != 1) {
    return {};
  }
  // Rows are filled up to an even number of bytes. The view's 123 pixels take 369 bytes, so each
  // row holds 370; an even width needs no filling.
  const int rowBytes = (3 * w + 1) & ~1;
  // Both encodings must come to exactly this size, 28490 bytes for 123 by 77, and the pointer
  // arithmetic below relies on it.
  if (data.size() != qsizetype(rowBytes) * h) return {};
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uchar* p = reinterpret_cast<const uchar*>(data.constData()) + rowBytes * y + 3 * x;
      // The bytes of a pixel are stored in the order blue, green, red.
      image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
    }
  return image;
}

QImage readGif(const QString& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
  if (!gif) return {};
  QImage image;
  // Exactly one picture is expected; a file with several frames gives a null image, as a damaged
  // one does.
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
    // A frame's own colour table takes precedence over the one for the whole file.
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    const int w = frame.ImageDesc.Width, h = frame.ImageDesc.Height;
    image = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const GifColorType c = map->Colors[frame.RasterBits[y * w + x]];
        image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
      }
  }
  // Closing frees the frames and colour tables, so the pixels have been copied into the image
  // before this point. It is reached whether or not the file could be decoded.
  DGifCloseFile(gif, &error);
  return image;
}

// Ghostscript's picture of a PostScript file at one pixel a point, or a null image.
QImage ghostscript(const QString& ps, const QString& png) {
  QProcess gs;
  // EPSCrop cuts the page to the bounding box and 72 dpi makes a point one pixel, so the picture
  // has the view's size. With one alpha bit there is no smoothing, which exact comparison needs.
  gs.start(QStringLiteral("gs"),
           {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m", "-r72",
            "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1", "-sOutputFile=" + png, ps});
  // False also when the program could not be started or took more than a minute.
  if (!gs.waitForFinished(60000) || gs.exitCode() != 0) return {};
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

namespace viewertest {

class tst_ViewerWriters : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void rasterFilesHoldTheView_data();
  void rasterFilesHoldTheView();
  void postScriptFiles_data();
  void postScriptFiles();
  void rasterPostScriptRendersAsTheView();
  void vectorPostScriptCoversWhatTheViewDraws_data();
  void vectorPostScriptCoversWhatTheViewDraws();
  void titleStaysInItsComment();
  void molScriptFollowsTheView();
  void printWithoutPrinterIsRefused();
  void printedPageHoldsTheView();
  void printIsDrawnAtThePrintersResolution();

 private:
  CommandResult run(const QString& text) { return interpreter_->execute(text); }
  QString file(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // One directory serves all tests, as they run on one object. Tests that use the same file name
  // overwrite each other's file.
  QTemporaryDir dir_;
  // Made anew by init, so options and picks set in one test don't reach the next.
  std::unique_ptr<Interpreter> interpreter_;
};

// The view's size is given by hand, as no window is there to supply it; the pictures written take
// their size from it.
void tst_ViewerWriters::init() {
  QVERIFY(dir_.isValid());
  interpreter_ = std::make_unique<Interpreter>();
  interpreter_->setViewSize(kView);
  const CommandResult r = run(viewertest::mixedScene(kSample));
  QVERIFY2(r.accepted, qPrintable(r.message));
}

void tst_ViewerWriters::rasterFilesHoldTheView_data() {
  QTest::addColumn<QString>("format");
  // The Sun formats store full colour and must match exactly. A GIF has a limited colour table, so
  // single pixels may differ while the mean stays small.
  QTest::addColumn<int>("largest");  // the difference a pixel may have from the view
  QTest::addColumn<double>("mean");
  QTest::newRow("sun") << "sun" << 0 << 0.0;
  QTest::newRow("sunrle") << "sunrle" << 0 << 0.0;
  QTest::newRow("gif") << "gif" << 48 << 2.0;  // 256 colours for a shaded picture
}

void tst_ViewerWriters::rasterFilesHoldTheView() {
  QFETCH(QString, format);
  QFETCH(int, largest);
  QFETCH(double, mean);
  const QString path = dir_.filePath("picture." + format);
  const CommandResult r = run("[write " + format + " " + path + "]");
  QVERIFY2(r.accepted, qPrintable(r.message));
  const QImage read = format == QLatin1String("gif") ? readGif(path) : readSunRaster(readAll(path));
  // Rendered again here from the scene, so a difference of 0 also requires that drawing the same
  // scene twice gives the same pixels.
  const QImage view = renderScene(interpreter_->scene(), kView);
  // A null image has no size, so an unreadable file fails here, before any pixels are compared.
  QCOMPARE(read.size(), kView);
  const auto [worst, average] = difference(read, view);
  QVERIFY2(worst <= largest && average <= mean,
           qPrintable(QStringLiteral("largest %1, mean %2").arg(worst).arg(average)));
}

void tst_ViewerWriters::postScriptFiles_data() {
  // Each row's commands hold %1 where the path of the output file goes.
  QTest::addColumn<QString>("commands");
  // The operators are matched with the characters around them, so that a letter inside a word
  // doesn't count.
  QTest::addColumn<QStringList>("operators");  // each must draw at least once
  QTest::addColumn<QStringList>("absent");
  QTest::newRow("colour raster") << "[write ps %1]" << QStringList{"false 3 colorimage\n"}
                                 << QStringList{};
  // The newline in front matters: without it "image" would also be found at the end of
  // "colorimage", which this row requires to be absent.
  QTest::newRow("grey raster") << "[write monops %1]" << QStringList{"\nimage\n"}
                               << QStringList{"colorimage\n"};
  // Shaded spheres, lines, dashed hydrogen bonds, dots and the picked atom's ring.
  QTest::newRow("vector") << "[hbonds on][set vectps on][write vectps %1]"
                          << QStringList{" S\n", " L\n", " D\n", " P\n", " M\n"}
                          << QStringList{" C\n"};
  QTest::newRow("cartoon") << "[set vectps off][write vectps %1]"
                           << QStringList{" C\n", " L\n", " P\n", " M\n"} << QStringList{" S\n"};
  // The flat faces and outlines where the slab plane cuts spheres.
  QTest::newRow("solid slab")
      << "[select all][spacefill on][slab on][set slabmode solid][set vectps on]"
         "[write vectps %1]"
      << QStringList{" F\n", " S\n"} << QStringList{};
  QTest::newRow("hollow slab")
      << "[select all][spacefill on][slab on][set slabmode hollow][set vectps on]"
         "[write vectps %1]"
      << QStringList{" M\n", " S\n"} << QStringList{" F\n"};
}

void tst_ViewerWriters::postScriptFiles() {
  QFETCH(QString, commands);
  QFETCH(QStringList, operators);
  QFETCH(QStringList, absent);
  // Picks an atom before writing, so that there is a ring to mark it in the vector files.
  interpreter_->pickAtom(0);
  const QString path = file("picture.ps");
  const CommandResult r = run(commands.arg(path));
  QVERIFY2(r.accepted, qPrintable(r.message));
  const QByteArray ps = readAll(path);
  QVERIFY(ps.startsWith("%!PS-Adobe-3.0 EPSF-3.0\n"));
  QVERIFY(ps.contains("\n%%BoundingBox: 0 0 123 77\n"));
  QVERIFY(ps.endsWith("showpage\n%%EOF\n"));
  for (const QString& op : operators) QVERIFY2(ps.contains(op.toLatin1()), qPrintable(op));
  for (const QString& op : absent) QVERIFY2(!ps.contains(op.toLatin1()), qPrintable(op));
}

void tst_ViewerWriters::rasterPostScriptRendersAsTheView() {
  if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
    QSKIP("Ghostscript (gs) is not installed");
  const QImage view = renderScene(interpreter_->scene(), kView);
  QVERIFY(
      run("[write ps " + file("colour.ps") + "][write monops " + file("grey.ps") + "]").accepted);
  const QImage colour = ghostscript(file("colour.ps"), file("colour.png"));
  QCOMPARE(colour.size(), kView);
  // The first value is the largest difference, so 0 means that each pixel is the same.
  QCOMPARE(difference(colour, view).first, 0);
  // The expected grey comes from qGray, which weighs red, green and blue by 11, 16 and 5 out of
  // 32: pure red, 255, becomes 87. The file must give the very same value.
  QImage grey(kView, QImage::Format_RGB32);
  for (int y = 0; y < kView.height(); ++y)
    for (int x = 0; x < kView.width(); ++x) {
      const int g = qGray(view.pixel(x, y));
      grey.setPixel(x, y, qRgb(g, g, g));
    }
  const QImage mono = ghostscript(file("grey.ps"), file("grey.png"));
  QCOMPARE(mono.size(), kView);
  QCOMPARE(difference(mono, grey).first, 0);
}

void tst_ViewerWriters::vectorPostScriptCoversWhatTheViewDraws_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("before");
  QTest::newRow("shaded") << "on"
                          << "";
  QTest::newRow("cartoon") << "off"
                           << "";
  QTest::newRow("solid slab") << "on"
                              << "[select all][spacefill on][slab on][set slabmode solid]";
  QTest::newRow("hollow slab") << "on"
                               << "[select all][spacefill on][slab on][set slabmode hollow]";
}

void tst_ViewerWriters::vectorPostScriptCoversWhatTheViewDraws() {
  QFETCH(QString, mode);
  QFETCH(QString, before);
  if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
    QSKIP("Ghostscript (gs) is not installed");
  // Larger, so that the shapes are many pixels each.
  interpreter_->setViewSize(QSize(400, 300));
  // The background is set to white, the colour Ghostscript leaves where nothing is painted, so one
  // background colour serves for both pictures.
  QVERIFY(run(before + "[background white][set vectps " + mode + "][write vectps " +
              file("vector.ps") + "]")
              .accepted);
  const QImage drawn = ghostscript(file("vector.ps"), file("vector.png"));
  const QImage view = renderScene(interpreter_->scene(), QSize(400, 300));
  QCOMPARE(drawn.size(), view.size());
  // Where either picture is not background, both should be: the same shapes in one place.
  const QRgb background = view.pixel(0, 0);
  // Measures the overlap of the two drawings: pixels drawn in both against pixels drawn in at
  // least one. Colours are left out, since shading and edges may differ between the two renderers.
  int either = 0, both = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) {
      const bool a = view.pixel(x, y) != background, b = drawn.pixel(x, y) != background;
      either += a || b;
      both += a && b;
    }
  // Without this, two empty pictures would pass the next check, as 0 is at least 0.8 times 0.
  QVERIFY(either > 1000);
  QVERIFY2(both >= 0.8 * either, qPrintable(QStringLiteral("%1 of %2").arg(both).arg(either)));
}

void tst_ViewerWriters::titleStaysInItsComment() {
  // A molecule's name is read from its file; a line break in it must not start PostScript.
  const QByteArray ps = rasterPostScript(QImage(2, 2, QImage::Format_RGB32), true,
                                         QStringLiteral("evil\nshowpage\r%%EOF"));
  // Both the line feed and the carriage return must have become spaces, since PostScript ends a
  // comment at either one.
  QVERIFY(ps.contains("\n%%Title: evil showpage %%EOF\n"));
  QCOMPARE(ps.count("showpage"), 2);  // the title's and the file's own
}

void tst_ViewerWriters::molScriptFollowsTheView() {
  // Each select replaces the one before, so the ribbons go to residues up to 38 and the wireframe
  // to those from 201 to 210, after both styles were cleared for all atoms.
  QVERIFY(run("[select all][wireframe off][spacefill off][select resno<=38][ribbons on]"
              "[select resno>=201 and resno<=210][wireframe on][rotate x 90]")
              .accepted);
  const QString path = file("view.mol");

  QVERIFY(run("[write molscript " + path + "]").accepted);
  const QStringList lines = QString::fromUtf8(readAll(path)).split('\n');
  QCOMPARE(lines.value(1), QStringLiteral("plot"));
  QVERIFY(lines.contains("  read mol \"" + kSample + "\";"));
  // A turn of 90 degrees about x: y goes to z and z to -y.
  const int at = int(lines.indexOf(QStringLiteral("    by rotation")));
  QVERIFY(at > 0);
  // Reads one of the three matrix rows that follow "by rotation". The semicolon is removed from a
  // copy, leaving the list as it was, and rounding to three decimals turns a value such as 0.99999
  // into an exact 1.
  const auto row = [&](int i) {
    QList<double> values;
    for (const QString& v : lines.value(at + 1 + i).remove(';').split(' ', Qt::SkipEmptyParts))
      values << std::round(v.toDouble() * 1000) / 1000;
    return values;
  };
  QCOMPARE(row(0), (QList<double>{1, 0, 0}));
  // The sign is left open here and in the next row; the pair shows that y and z have changed
  // places.
  QCOMPARE(std::abs(row(1).value(2)), 1.0);
  QCOMPARE(std::abs(row(2).value(1)), 1.0);
  // The sample's first helix runs from A3 to A16, a strand from A21 to A26 (a turn takes
  // A27), and the only group numbered from 201 to 210 is the ligand A201.
  QVERIFY(lines.contains("  helix from A3 to A16;"));
  QVERIFY(lines.contains("  strand from A21 to A26;"));
  QVERIFY(lines.contains("  coil from A1 to A2;"));
  QVERIFY(lines.contains("  ball-and-stick in from A201 to A201;"));
  // Neither keyword may appear, since no spheres or backbone trace were switched on.
  QVERIFY(lines.filter("cpk").isEmpty());
  QVERIFY(lines.filter("trace").isEmpty());
  // The text ends in a newline, so splitting leaves an empty last entry and the closing word is
  // the one before it.
  QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("end_plot"));
}

void tst_ViewerWriters::printWithoutPrinterIsRefused() {
  // With a default printer present the command would succeed and use paper, so the refusal can be
  // tried only without one.
  if (!QPrinterInfo::defaultPrinter().isNull())
    QSKIP("this machine has a printer; the test would print on it");
  const CommandResult r = run("[print]");
  QVERIFY(!r.accepted);
  QCOMPARE(r.message,
           QStringLiteral("print: no printer is set up on this computer; nothing was printed"));
  QCOMPARE(interpreter_->status(), r.message);
}

void tst_ViewerWriters::printedPageHoldsTheView() {
  // A PDF printer stands in for a real one; Ghostscript shows what would be on the paper.
  if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
    QSKIP("Ghostscript (gs) is not installed");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file("page.pdf"));
  // An empty string means success; otherwise printOn returns the reason for the failure.
  QCOMPARE(printOn(printer, interpreter_->scene(), kView), QString());
  QProcess gs;
  // Runs Ghostscript with its own options, since the whole page is wanted here, not a cropped
  // figure. At 20 dots an inch the page stays small but still shows its dark and red areas.
  gs.start(QStringLiteral("gs"), {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                  "-r20", "-sOutputFile=" + file("page.png"), file("page.pdf")});
  QVERIFY(gs.waitForFinished(60000) && gs.exitCode() == 0);
  const QImage page(file("page.png"));
  QVERIFY(!page.isNull());
  // The view's black background, scaled to the page's width, then the molecule upon it.
  const QRgb background = interpreter_->scene().options.background;
  int dark = 0, coloured = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = page.pixel(x, y);
      // Dark pixels count only if the scene's own background is dark, so with a light background
      // the check below would fail.
      dark += qGray(p) < 16 && qGray(background) < 16;
      coloured += qRed(p) > 120 && qGreen(p) < 80;  // the oxygens' red
    }
  // The wide view fills the page's width but not its height, so a fifth of the page is asked for,
  // not all of it.
  QVERIFY2(dark > page.width() * page.height() / 5, qPrintable(QString::number(dark)));
  QVERIFY(coloured > 0);
}

void tst_ViewerWriters::printIsDrawnAtThePrintersResolution() {
  // The view is drawn afresh as wide as the page's printable width at 300 dpi, not the
  // window's 123 pixels enlarged: the PDF holds images that wide.
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(300);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file("page.pdf"));
  const QRect page = printer.pageLayout().paintRectPixels(300);
  // The smaller ratio lets the view fit both ways. On a printable area of 2400 by 3000 pixels the
  // ratios are about 19.5 and 39; the first is used, giving a picture about 2400 wide and 1502
  // high.
  const double scale =
      std::min(page.width() / double(kView.width()), page.height() / double(kView.height()));
  QCOMPARE(printOn(printer, interpreter_->scene(), kView), QString());
  const QByteArray pdf = readAll(file("page.pdf"));
  // An image's width stands as plain text in its PDF dictionary, even when the pixels are
  // compressed, so a search of the raw bytes finds it.
  QVERIFY2(pdf.contains("/Width " + QByteArray::number(int(kView.width() * scale))),
           qPrintable(QString::number(int(kView.width() * scale))));
}

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerWriters)
#include "tst_viewer_writers.moc"
