// Reading a number typed into a text box: what is accepted, how it is rounded, what fails.
#include "dialogs/ReadNumber.h"

#include <QTest>

namespace testing {

class tst_ReadNumber : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "12" << 12;
    QTest::newRow("leading zeros") << "012" << 12;
    QTest::newRow("blanks before and after") << "  42   " << 42;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("minus sign") << "-3" << -3;
    QTest::newRow("blanks around a signed number") << " -3 " << -3;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("fraction rounds up") << "12.7" << 13;
    QTest::newRow("fraction rounds down") << "12.4999" << 12;
    QTest::newRow("negative fraction") << "-12.7" << -13;
    QTest::newRow("point without fraction") << "5." << 5;
    QTest::newRow("fraction without whole part") << ".75" << 1;
    QTest::newRow("half to even, down") << "2.5" << 2;
    QTest::newRow("half to even, up") << "3.5" << 4;
    QTest::newRow("half to even, zero") << "0.5" << 0;
    QTest::newRow("negative half to even") << "-2.5" << -2;
    QTest::newRow("just above a half") << "2.5000000000000000000001" << 3;
    QTest::newRow("exponent") << "1e3" << 1000;
    QTest::newRow("upper-case exponent with fraction") << "1.5E1" << 15;
    QTest::newRow("signed exponent") << "125e+2" << 12500;
    QTest::newRow("negative exponent makes a half") << "25e-1" << 2;
    QTest::newRow("negative exponent") << "35E-1" << 4;
    QTest::newRow("tiny") << "1e-99999999999999999999" << 0;
    QTest::newRow("zero with a huge exponent") << "0e99999999999999999999" << 0;
    QTest::newRow("leading zeros before a large exponent") << "0000000000000003e4" << 30000;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("smallest") << "-32768" << -32768;
    QTest::newRow("rounds down to the largest") << "32767.4" << 32767;
    QTest::newRow("half rounds to the even smallest") << "-32768.5" << -32768;
  }
  void reads() {
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto number = dialogs::readNumber(text);
    QVERIFY(number.has_value());
    QCOMPARE(int(*number), value);
  }

  void fails_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing garbage") << "12a";
    QTest::newRow("blank inside") << "1 2";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("blank after the sign") << "- 1";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent without mantissa") << "e5";
    QTest::newRow("comma as decimal point") << "1,5";
    QTest::newRow("digits of another script") << QString::fromUtf8("\u0661\u0662");
    QTest::newRow("one above the largest") << "32768";
    QTest::newRow("one below the smallest") << "-32769";
    QTest::newRow("rounds above the largest") << "32767.5";
    QTest::newRow("far too large") << "40000";
    QTest::newRow("huge exponent") << "1e99999999999999999999";
    QTest::newRow("many digits") << "123456789012345678901234567890";
  }
  void fails() {
    QFETCH(QString, text);
    const auto number = dialogs::readNumber(text);
    QVERIFY2(!number, qPrintable(QString::number(number.value_or(0))));
  }
};

}  // namespace testing

QTEST_APPLESS_MAIN(testing::tst_ReadNumber)
#include "tst_readnumber.moc"
