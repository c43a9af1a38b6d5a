// SPDX-License-Identifier: BSD-3-Clause
// Reading a number typed into a text box: what is accepted, how it is rounded, what fails.
#include "dialogs/ReadNumber.h"
#include "support/Rows.h"

#include <QTest>

namespace testing {

// Checks dialogs::readNumber from both sides: reads() runs over texts that must give a number,
// fails() over texts that must give none. The accepted rows pin rounding to the nearest whole
// number, with halves going to the even one, and a result between -32768 and 32767. The refused
// rows carry text alone, because an empty optional is the whole expected result.
class tst_ReadNumber : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    row("digits", "12", 12);
    row("leading zeros", "012", 12);
    row("blanks before and after", "  42   ", 42);
    row("plus sign", "+7", 7);
    row("minus sign", "-3", -3);
    row("blanks around a signed number", " -3 ", -3);
    row("minus zero", "-0", 0);
    row("fraction rounds up", "12.7", 13);
    row("fraction rounds down", "12.4999", 12);
    row("negative fraction", "-12.7", -13);
    row("point without fraction", "5.", 5);
    row("fraction without whole part", ".75", 1);
    row("half to even, down", "2.5", 2);
    row("half to even, up", "3.5", 4);
    row("half to even, zero", "0.5", 0);
    row("negative half to even", "-2.5", -2);
    // The excess over 2.5 is smaller than a double can hold, so a conversion to double would see
    // an exact half and give 2. The expected 3 needs the decimal digits themselves to be looked
    // at.
    row("just above a half", "2.5000000000000000000001", 3);
    row("exponent", "1e3", 1000);
    row("upper-case exponent with fraction", "1.5E1", 15);
    row("signed exponent", "125e+2", 12500);
    row("negative exponent makes a half", "25e-1", 2);
    row("negative exponent", "35E-1", 4);
    row("tiny", "1e-99999999999999999999", 0);
    // A zero mantissa settles the result whatever the exponent, while the same exponent after a 1
    // is refused in fails_data.
    row("zero with a huge exponent", "0e99999999999999999999", 0);
    row("leading zeros before a large exponent", "0000000000000003e4", 30000);
    row("largest", "32767", 32767);
    row("smallest", "-32768", -32768);
    row("rounds down to the largest", "32767.4", 32767);
    // The range applies to the rounded number: -32768.5 goes to the even -32768 and is accepted,
    // whereas 32767.5 goes to 32768 and is refused.
    row("half rounds to the even smallest", "-32768.5", -32768);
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
    row("empty", "");
    row("blanks only", "   ");
    row("letters", "abc");
    row("trailing garbage", "12a");
    row("blank inside", "1 2");
    row("sign only", "-");
    row("point only", ".");
    row("two signs", "+-1");
    row("blank after the sign", "- 1");
    row("two points", "1.2.3");
    row("exponent without digits", "1e");
    row("exponent without mantissa", "e5");
    row("comma as decimal point", "1,5");
    // QChar::isDigit is true for these characters, so a reader relying on it would take them for a
    // number.
    row("digits of another script", QString::fromUtf8("\u0661\u0662"));
    row("one above the largest", "32768");
    row("one below the smallest", "-32769");
    row("rounds above the largest", "32767.5");
    row("far too large", "40000");
    row("huge exponent", "1e99999999999999999999");
    row("many digits", "123456789012345678901234567890");
  }
  void fails() {
    QFETCH(QString, text);
    const auto number = dialogs::readNumber(text);
    // value_or lets the message be built when the optional is empty; on a failure it shows the
    // number that was wrongly accepted.
    QVERIFY2(!number, qPrintable(QString::number(number.value_or(0))));
  }
};

}  // namespace testing

QTEST_APPLESS_MAIN(testing::tst_ReadNumber)
#include "tst_readnumber.moc"
