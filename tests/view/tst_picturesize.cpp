// SPDX-License-Identifier: BSD-3-Clause
// Export > Portable Network Graphics (PNG) through the real main window: the file, then the
// Picture Size dialog, whose sizes follow the viewer window's shape and are kept from one
// use to the next; OK sends the options and the write in one execute, Cancel nothing.
#include "dialogs/view/frmPictureSize.h"
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"
#include "support/Rows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace testing {

namespace {

const QStringList kPngItem{"mnuExport", "mnuExportImage_6"};

QLineEdit* box(QWidget* dialog, const char* name) {
  return control<QLineEdit>(dialog, QLatin1String(name));
}

// Types the text into the box as a user does, then leaves it with Tab.
void type(QWidget* dialog, const char* name, const QString& text) {
  QLineEdit* edit = box(dialog, name);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace

class tst_PictureSize : public QObject {
  Q_OBJECT

  // Chooses the PNG item with `file` answered in the file dialog and runs `steps` in the
  // Picture Size dialog; returns what was executed meanwhile.
  static QStringList exportPng(MainWindowFixture& f, const QString& file,
                               const std::function<void(QWidget*)>& steps) {
    const qsizetype before = f.peer.executes().size();
    f.files.answers << platform::FileDialogResult{file, 1};
    const bool shown = f.inDialogOf(kPngItem, steps);
    if (!shown) qWarning("the Picture Size dialog did not show");
    return shown ? f.peer.executes().mid(before) : QStringList{"(no dialog)"};
  }

 private slots:
  void commandsAndSides() {
    QCOMPARE(view::pictureCommand(4000, 3200, 3, true),
             QStringLiteral("[set picture 4000 3200][set supersample 3][set transparent on]"));
    QCOMPARE(view::pictureCommand(640, 480, 1, false),
             QStringLiteral("[set picture 640 480][set supersample 1][set transparent off]"));
    const QSize window(640, 480);
    QCOMPARE(view::pictureHeightFor(4000, window), 3000);
    QCOMPARE(view::pictureWidthFor(3000, window), 4000);
    QCOMPARE(view::pictureHeightFor(1, window), 1);         // never below a pixel
    QCOMPARE(view::pictureWidthFor(16000, window), 16384);  // nor above the limit
    QCOMPARE(view::pictureHeightFor(1000, QSize()), 1000);  // no shape known
  }

  // The first use starts from the window's size; OK sends everything in one execute.
  void okSendsOptionsAndWrite() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    f.peer.items["WindowSize"] = "640\t480";
    QString title, width, height, samples;
    const QStringList sent = exportPng(f, "/out/my picture.png", [&](QWidget* dialog) {
      title = dialog->windowTitle();
      width = box(dialog, "txtWidth")->text();
      height = box(dialog, "txtHeight")->text();
      samples = box(dialog, "txtSupersample")->text();
      clickOn(dialog, "cmdOK");
    });
    QCOMPARE(title, QStringLiteral("Picture Size"));
    QCOMPARE((QStringList{width, height, samples}), (QStringList{"640", "480", "2"}));
    QCOMPARE(sent, QStringList{"[set picture 640 480][set supersample 2][set transparent off]"
                               "[write png /out/my picture.png]"});
  }

  // Either side typed leads the other by the window's shape; the values are kept for the next
  // use, whose sides follow the window's shape as it is then.
  void sidesFollowAndValuesAreKept() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    f.peer.items["WindowSize"] = "640\t480";
    QString followedHeight, followedWidth;
    QStringList sent = exportPng(f, "/out/a.png", [&](QWidget* dialog) {
      type(dialog, "txtWidth", "2000");
      followedHeight = box(dialog, "txtHeight")->text();
      type(dialog, "txtHeight", "3000");
      followedWidth = box(dialog, "txtWidth")->text();
      type(dialog, "txtSupersample", "9");  // held to the limit
      click(control<QCheckBox>(dialog, "chkTransparent"));
      clickOn(dialog, "cmdOK");
    });
    QCOMPARE(followedHeight, QStringLiteral("1500"));
    QCOMPARE(followedWidth, QStringLiteral("4000"));
    QCOMPARE(sent, QStringList{"[set picture 4000 3000][set supersample 4][set transparent on]"
                               "[write png /out/a.png]"});

    f.peer.items["WindowSize"] = "800\t400";  // the viewer's window was made wider
    QStringList kept;
    sent = exportPng(f, "/out/b.png", [&](QWidget* dialog) {
      kept << box(dialog, "txtWidth")->text() << box(dialog, "txtHeight")->text()
           << box(dialog, "txtSupersample")->text();
      kept << (control<QCheckBox>(dialog, "chkTransparent")->isChecked() ? "on" : "off");
      type(dialog, "txtWidth", "1600");
      clickOn(dialog, "cmdOK");
    });
    QCOMPARE(kept, (QStringList{"4000", "3000", "4", "on"}));
    QCOMPARE(sent, QStringList{"[set picture 1600 800][set supersample 4][set transparent on]"
                               "[write png /out/b.png]"});
  }

  // Cancel and the close box send nothing, and neither does cancelling the file dialog, which
  // then asks no size at all.
  void leavingSendsNothing_data() {
    QTest::addColumn<QString>("button");
    row("Cancel", "cmdCancel");
    row("close box", "close");
  }
  void leavingSendsNothing() {
    QFETCH(QString, button);
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    const QStringList sent = exportPng(f, "/out/c.png", [&](QWidget* dialog) {
      type(dialog, "txtWidth", "123");
      if (button == QLatin1String("close"))
        dialog->close();
      else
        clickOn(dialog, "cmdCancel");
    });
    QCOMPARE(sent, QStringList());
    const qsizetype before = f.peer.executes().size();
    bool shown = false;
    const auto watch = whenModalShown([](QWidget* w) { w->hide(); }, &shown);
    QVERIFY(f.choose(kPngItem));  // the file dialog is cancelled: no answer is given
    QVERIFY(!shown);
    QCOMPARE(f.peer.executes().size(), before);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_PictureSize)
#include "tst_picturesize.moc"
