// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <limits>

#include "common/wholenumber.h"
#include "options/numerictext.h"
#include "options/settingvalue.h"

// Checks how typed text becomes a number and how that number is rounded and stored as a setting.
// The data functions supply rows to the test of the same stem: readNumericText gets a text and a
// separator and answers with an optional, empty for a refused text. roundHalfEven brings a double
// into an integer range, and SettingValue keeps either a number or the text as typed. No locale is
// involved, as the rows pass the separator themselves.
class TestNumericText : public QObject {
  Q_OBJECT

 private slots:
  void reads_data();
  void reads();
  void rejects_data();
  void rejects();
  void roundsHalfToEven_data();
  void roundsHalfToEven();
  void settingValues();
};

void TestNumericText::reads_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<double>("value");
  const QChar comma(','), dot('.');
  QTest::newRow("whole") << "100" << comma << 100.0;
  QTest::newRow("blanks around") << "  50 " << comma << 50.0;
  QTest::newRow("tabs around") << "\t5\t" << comma << 5.0;
  QTest::newRow("plus") << "+7" << comma << 7.0;
  QTest::newRow("minus") << "-1" << comma << -1.0;
  QTest::newRow("comma fraction") << "2,5" << comma << 2.5;
  QTest::newRow("separator first") << ",5" << comma << 0.5;
  QTest::newRow("separator last") << "9," << comma << 9.0;
  QTest::newRow("dot as separator") << "3.25" << dot << 3.25;
  QTest::newRow("exponent") << "5e2" << comma << 500.0;
  QTest::newRow("exponent capital, signed") << "1E+3" << comma << 1000.0;
  QTest::newRow("negative exponent") << "25e-1" << comma << 2.5;
  QTest::newRow("fraction and exponent") << "1,5e1" << comma << 15.0;
  // A value too large for a double is still read, as infinity; limiting it is left to later steps
  // such as the clamp in roundHalfEven.
  QTest::newRow("huge") << "9e999" << comma << std::numeric_limits<double>::infinity();
  // Underflow is accepted too: 1e-999 lies below the smallest double and reads as 0.
  QTest::newRow("tiny") << "1e-999" << comma << 0.0;
}

void TestNumericText::reads() {
  QFETCH(QString, text);
  QFETCH(QChar, separator);
  QFETCH(double, value);
  const auto read = readNumericText(text, separator);
  // QVERIFY leaves the function on failure, so the optional is never dereferenced while empty.
  QVERIFY(read.has_value());
  QCOMPARE(*read, value);
}

void TestNumericText::rejects_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QChar>("separator");
  const QChar comma(',');
  QTest::newRow("empty") << "" << comma;
  QTest::newRow("blanks") << "   " << comma;
  QTest::newRow("letters") << "abc" << comma;
  QTest::newRow("sign alone") << "-" << comma;
  QTest::newRow("separator alone") << "," << comma;
  QTest::newRow("two separators") << "1,2,3" << comma;
  // The dot must not be skipped as a grouping mark, which would turn 2.5 into 25.
  QTest::newRow("other separator") << "2.5" << comma;
  QTest::newRow("exponent without digits") << "1e" << comma;
  QTest::newRow("exponent sign without digits") << "1e+" << comma;
  QTest::newRow("exponent alone") << "e3" << comma;
  QTest::newRow("two signs") << "+-1" << comma;
  QTest::newRow("trailing letter") << "12a" << comma;
  QTest::newRow("blank inside") << "1 2" << comma;
  // Blanks stand only before and after the whole number.
  QTest::newRow("blank after the sign") << "- 5" << comma;
  QTest::newRow("blank before the exponent") << "5 e2" << comma;
  QTest::newRow("blank after the exponent letter") << "5e 2" << comma;
  QTest::newRow("blank after the exponent sign") << "5e- 2" << comma;
  // Spaces and tabs may surround a number, but a line break may not.
  QTest::newRow("line break after") << "5\n" << comma;
  QTest::newRow("separator in the exponent") << "1e1,5" << comma;
  QTest::newRow("sign after the number") << "5-" << comma;
  QTest::newRow("D as exponent letter") << "1d3" << comma;
  QTest::newRow("hexadecimal") << "0x10" << comma;
}

void TestNumericText::rejects() {
  QFETCH(QString, text);
  QFETCH(QChar, separator);
  QVERIFY(!readNumericText(text, separator).has_value());
}

void TestNumericText::roundsHalfToEven_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("rounded");
  // 2.5 is equally far from 2 and 3 and goes to the even 2; 3.5 goes up to 4. Rounding halves
  // upwards would give 3 here.
  QTest::newRow("2.5") << 2.5 << 2;
  QTest::newRow("3.5") << 3.5 << 4;
  QTest::newRow("0.5") << 0.5 << 0;
  QTest::newRow("9.5") << 9.5 << 10;
  QTest::newRow("-2.5") << -2.5 << -2;
  QTest::newRow("2.6") << 2.6 << 3;
  // Values outside the limits stop at the nearer one, so 1e12 ends at 32767.
  QTest::newRow("beyond the top") << 1e12 << 32767;
  // NaN compares false with both limits, so a clamp alone would not catch it; the expected result
  // is 0.
  QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestNumericText::roundsHalfToEven() {
  QFETCH(double, value);
  QFETCH(int, rounded);
  QCOMPARE(roundHalfEven(value, -32768, 32767), rounded);
}

void TestNumericText::settingValues() {
  const SettingValue number(std::int16_t(15));
  QVERIFY(!number.isText());
  QCOMPARE(number.toText(), QStringLiteral("15"));
  QCOMPARE(number.toDouble(), 15.0);

  // A typed text keeps its look and computes like the number it stands for.
  const SettingValue text(QStringLiteral(" 15"));
  QVERIFY(text.isText());
  QCOMPARE(text.toText(), QStringLiteral(" 15"));
  QCOMPARE(text.toDouble(), number.toDouble());
  QCOMPARE(text.toInt(), 15);
  // The exponent counts in the conversion to int as well: stopping at the letter would give 5.
  QCOMPARE(SettingValue(QStringLiteral("5e2")).toInt(), 500);
}

QTEST_GUILESS_MAIN(TestNumericText)
#include "tst_numerictext.moc"
