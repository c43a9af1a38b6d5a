// SPDX-License-Identifier: BSD-3-Clause
// Pictures of any size written as PNG, read back: against the window's own pixels, tile by
// tile, with a clear background, and the refusals that leave no file behind.

#include "commands/interpreter.h"
#include "export/pngwriter.h"
#include "imagedifference.h"
#include "render/frame.h"
#include "render/picture.h"
#include "render/renderer.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <memory>

using namespace vorlix;

namespace {

const QString kSample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
const QSize kView(123, 77);

// Each pixel the mean of the factor x factor pixels it covers.
QImage shrunk(const QImage& image, int factor) {
  QImage out(image.size() / factor, QImage::Format_RGB32);
  const int n = factor * factor;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const QRgb p = image.pixel(factor * x + dx, factor * y + dy);
          r += qRed(p);
          g += qGreen(p);
          b += qBlue(p);
        }
      out.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
    }
  return out;
}

QSet<int> alphas(const QImage& image) {
  QSet<int> found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) found.insert(qAlpha(image.pixel(x, y)));
  return found;
}

// Files larger than `bytes` cannot be written while this lives, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
};

}  // namespace

namespace viewertest {

class tst_ViewerPictures : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void pictureMatchesTheWindow_data();
  void pictureMatchesTheWindow();
  void largeSceneMatchesTheWindowAtOneSample();
  void supersamplingSmoothsEdges();
  void tilesMeetWithoutASeam();
  void stripsJoinIntoOneFile_data();
  void stripsJoinIntoOneFile();
  void transparentBackgroundIsClearOffTheMolecule();
  void pictureKeepsTheWindowsShape();
  void resolutionIsStored();
  void windowSizeIsAnItem();
  void refusalsLeaveNoFile_data();
  void refusalsLeaveNoFile();
  void readOnlyFolderIsRefused();
  void failedWriteKeepsTheOldFile_data();
  void failedWriteKeepsTheOldFile();

 private:
  CommandResult run(const QString& text) { return interpreter_->execute(text); }
  QString file(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }
  // The picture the options ask for, written and read back.
  QImage written(const QString& options) {
    const QString path = file("picture.png");
    const CommandResult r = run(options + "[write png " + path + "]");
    if (!r.accepted) qWarning("%s", qPrintable(r.message));
    return QImage(path);
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<Interpreter> interpreter_;
};

void tst_ViewerPictures::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  interpreter_ = std::make_unique<Interpreter>();
  interpreter_->setViewSize(kView);
  const CommandResult r = run(viewertest::mixedScene(kSample));
  QVERIFY2(r.accepted, qPrintable(r.message));
}

void tst_ViewerPictures::pictureMatchesTheWindow_data() {
  QTest::addColumn<QString>("options");
  QTest::addColumn<int>("shrink");    // the picture's pixels to a window pixel, each way
  QTest::addColumn<double>("mean");   // the mean difference of a channel from the window's
  QTest::addColumn<double>("apart");  // the share of pixels clearly unlike the window's
  // The window draws a small molecule at twice its size and takes the mean of four.
  QTest::newRow("window's size and sampling")
      << "[set picture window][set supersample 2]" << 1 << 0.0 << 0.0;
  // Dots are set on whole pixels of the picture rather than of the window.
  QTest::newRow("twice the size, scaled down")
      << "[set picture 246 154][set supersample 1]" << 2 << 0.5 << 0.01;
  QTest::newRow("four times, supersampled, scaled down")
      << "[set picture 492 308][set supersample 2]" << 4 << 1.5 << 0.02;
}

void tst_ViewerPictures::pictureMatchesTheWindow() {
  QFETCH(QString, options);
  QFETCH(int, shrink);
  QFETCH(double, mean);
  QFETCH(double, apart);
  const QImage picture = written(options);
  QCOMPARE(picture.size(), kView * shrink);
  const QImage window = renderScene(interpreter_->scene(), kView);
  const QImage small = shrunk(picture, shrink);
  int unlike = 0;
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x)
      unlike += difference(small.copy(x, y, 1, 1), window.copy(x, y, 1, 1)).first > 32;
  const double average = difference(small, window).second;
  const double share = double(unlike) / (window.width() * window.height());
  QVERIFY2(average <= mean && share <= apart,
           qPrintable(QStringLiteral("mean %1, apart %2").arg(average).arg(share)));
}

void tst_ViewerPictures::largeSceneMatchesTheWindowAtOneSample() {
  // Past the supersampling limit the window draws one sample a pixel, as the picture then does.
  QVERIFY(run("[select all][dots 1000]").accepted);
  const Scene& scene = interpreter_->scene();
  QVERIFY(scene.molecule.atoms.size() + scene.dots.size() > raster::Frame::kSupersampleLimit);
  const QImage picture = written("[set supersample 1]");
  QCOMPARE(difference(picture, renderScene(scene, kView)).first, 0);
}

void tst_ViewerPictures::supersamplingSmoothsEdges() {
  // On a clear background the alpha tells how much of a pixel the molecule covers: all or
  // nothing with one sample, in sixteenths on the edges with four each way.
  const QSet<int> one = alphas(written("[set transparent on][set supersample 1]"));
  QCOMPARE(one, QSet<int>({0, 255}));
  const QSet<int> four = alphas(written("[set supersample 4]"));
  QVERIFY2(four.size() > 8, qPrintable(QString::number(four.size())));
  for (int a : four) QCOMPARE(a, (255 * std::lround(a * 16 / 255.0) + 8) / 16);
}

void tst_ViewerPictures::tilesMeetWithoutASeam() {
  Viewport picture = pictureViewport(interpreter_->scene().options, kView);
  picture.picture = QSize(301, 203);
  picture.samples = 3;
  const QImage whole = renderPicture(interpreter_->scene(), picture);
  // Tiles of 20 x 11 samples or so: neither way a whole number of them, nor of pixels.
  const QImage tiled = renderPicture(interpreter_->scene(), picture, Tiling{200, 20});
  QCOMPARE(tiled.size(), whole.size());
  QVERIFY(tiled == whole);
}

void tst_ViewerPictures::stripsJoinIntoOneFile_data() {
  QTest::addColumn<bool>("transparent");
  QTest::newRow("RGB") << false;
  QTest::newRow("RGBA") << true;
}

void tst_ViewerPictures::stripsJoinIntoOneFile() {
  // Strips of a few rows, each compressed in pieces on all cores, read back as one picture.
  QFETCH(bool, transparent);
  QVERIFY(run(transparent ? "[set transparent on]" : "[set transparent off]").accepted);
  QVERIFY(run("[set picture 301 203][set supersample 2]").accepted);
  const Scene& scene = interpreter_->scene();
  const Tiling small{2000, 200};
  QCOMPARE(writePng(scene, kView, file("strips.png"), small), QString());
  const QImage read = QImage(file("strips.png")).convertToFormat(QImage::Format_ARGB32);
  QVERIFY(read == renderPicture(scene, pictureViewport(scene.options, kView), small)
                      .convertToFormat(QImage::Format_ARGB32));
}

void tst_ViewerPictures::transparentBackgroundIsClearOffTheMolecule() {
  const QImage opaque = written("[set picture 246 154][set supersample 2]");
  const QImage clear = written("[set transparent on]").convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(clear.size(), opaque.size());
  const QRgb background = interpreter_->scene().options.background;
  int on = 0, off = 0;
  for (int y = 0; y < clear.height(); ++y)
    for (int x = 0; x < clear.width(); ++x) {
      const QRgb c = clear.pixel(x, y), o = opaque.pixel(x, y);
      if (qAlpha(c) == 0) {
        QCOMPARE(o & 0xffffff, background & 0xffffff);
        ++off;
      } else if (qAlpha(c) == 255) {
        QCOMPARE(c & 0xffffff, o & 0xffffff);
        ++on;
      }
    }
  QCOMPARE(qAlpha(clear.pixel(0, 0)), 0);
  QVERIFY(on > 1000 && off > 10000);
}

void tst_ViewerPictures::pictureKeepsTheWindowsShape() {
  // A picture square where the window is wide shows more above and below, not a stretched
  // molecule: the middle rows hold the window's picture at the same scale.
  const QImage square = written("[set picture 123 123][set supersample 2]");
  const QImage window = renderScene(interpreter_->scene(), kView);
  QCOMPARE(difference(square.copy(0, (123 - 77) / 2, 123, 77), window).first, 0);
}

void tst_ViewerPictures::resolutionIsStored() {
  const QImage picture = written("[set dpi 600]");
  QCOMPARE(picture.dotsPerMeterX(), 23622);  // 600 / 0.0254
  QCOMPARE(picture.dotsPerMeterY(), 23622);
  QCOMPARE(written("[set dpi 300]").dotsPerMeterX(), 11811);
}

// The front end's picture dialog starts from the window's size and keeps its shape.
void tst_ViewerPictures::windowSizeIsAnItem() {
  QCOMPARE(interpreter_->item("WindowSize"), std::optional<QString>("123\t77"));
  interpreter_->setViewSize(QSize(640, 480));
  QCOMPARE(interpreter_->item("WindowSize"), std::optional<QString>("640\t480"));
}

void tst_ViewerPictures::refusalsLeaveNoFile_data() {
  QTest::addColumn<QString>("commands");
  QTest::addColumn<QString>("message");
  QTest::newRow("no width") << "[set picture 0 100]"
                            << "set picture: give the width and height in pixels, each 1 to "
                               "16384, or window";
  QTest::newRow("too high") << "[set picture 100 16385]"
                            << "set picture: give the width and height in pixels, each 1 to "
                               "16384, or window";
  QTest::newRow("one number") << "[set picture 100]"
                              << "set picture: give the width and height in pixels, each 1 to "
                                 "16384, or window";
  QTest::newRow("supersample 5") << "[set supersample 5]"
                                 << "set supersample: give a whole number from 1 to 4";
  QTest::newRow("dpi 0") << "[set dpi 0]"
                         << "set dpi: give a whole number from 1 to 10000";
  QTest::newRow("no such folder") << "[write png %1/missing/picture.png]"
                                  << "write png: %1/missing/picture.png: cannot be written: ";
}

void tst_ViewerPictures::refusalsLeaveNoFile() {
  QFETCH(QString, commands);
  QFETCH(QString, message);
  const Options before = interpreter_->scene().options;
  const QString folder = dir_->path();
  const CommandResult r = run(commands.replace("%1", folder) + "[write png " + file("p.png") + "]");
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.startsWith(message.replace("%1", folder)), qPrintable(r.message));
  QCOMPARE(interpreter_->scene().options.picture, before.picture);
  QCOMPARE(interpreter_->scene().options.supersample, before.supersample);
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void tst_ViewerPictures::readOnlyFolderIsRefused() {
  if (geteuid() == 0) QSKIP("the superuser writes into any folder");
  QVERIFY(QDir(dir_->path()).mkdir("locked"));
  const QString locked = dir_->filePath("locked");
  QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
  const CommandResult r = run("[write png " + locked + "/p.png]");
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.startsWith("write png: " + locked + "/p.png: cannot be written: "),
           qPrintable(r.message));
  QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void tst_ViewerPictures::failedWriteKeepsTheOldFile_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("png") << "[set picture 2000 1500][write png %1]";
  QTest::newRow("bmp") << "[write bmp %1]";
  QTest::newRow("gif") << "[write gif %1]";
  QTest::newRow("script") << "[write script %1]";
  QTest::newRow("pdb") << "[save pdb %1]";
}

void tst_ViewerPictures::failedWriteKeepsTheOldFile() {
  QFETCH(QString, command);
  const QString path = file("kept");
  const QByteArray old = "the file as it was\n";
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
  }
  CommandResult r;
  {
    const FileSizeLimit full(old.size() + 10);
    r = run(command.arg(path));
  }
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.contains("cannot be written"), qPrintable(r.message));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), old);
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"kept"});
}

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerPictures)
#include "tst_viewer_pictures.moc"
