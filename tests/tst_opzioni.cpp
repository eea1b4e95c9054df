// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QTest>

#include "options/numerictext.h"
#include "tests/optionsfixture.h"

// Works the options dialog as a user does, with keys and clicks, and compares the settings left in
// a Contarelle with the expected ones. withOptions opens the dialog on that object and hands it to
// the test's lambda; answeringMessages runs an action and returns the messages it raised. Settings
// are read back through settingsOf after OK, Cancel or a refusal. The default locale is shared by
// the whole program and decides the decimal separator, so it is set to Italian at the start and
// again after each test row.
class TestOpzioni : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void followsTheRegionalSettings();
  void typedTexts_data();
  void typedTexts();
  void reportsTheFirstBadBoxOnly();
  void noPartialWrite();
  void leadingBlankKeptAndShownAgain();
  void tableOf1000ShownWholeAndKept();
  void abandonedEditsWriteNothing_data();
  void abandonedEditsWriteNothing();
  void enterRunsTheChecks_data();
  void enterRunsTheChecks();
};

void TestOpzioni::initTestCase() {
  QLocale::setDefault(kItalian);
}

// QTest runs this after every data row, also a failed one. Without it the English rows that end
// typedTexts would pass their dot separator on to the tests after them.
void TestOpzioni::cleanup() {
  QLocale::setDefault(kItalian);
}

// ctest runs this program with LC_ALL=it_IT.UTF-8: the separator comes from
// there, with no locale of the program's own.
void TestOpzioni::followsTheRegionalSettings() {
  // QLocale::system() takes its separator from the environment, so under another locale the checks
  // below would fail for no fault of the reader; the test is skipped instead.
  if (!qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("it"))) {
    QSKIP("needs LC_ALL=it_IT.UTF-8, as ctest sets it");
  }
  QLocale::setDefault(QLocale::system());
  QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
  // Called without a separator, readNumericText goes by the default locale set just above.
  QCOMPARE(readNumericText(QStringLiteral("2,5")), std::optional<double>(2.5));
  QCOMPARE(readNumericText(QStringLiteral("1.5")), std::nullopt);
}

void TestOpzioni::typedTexts_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");  // empty: accepted
  QTest::addColumn<double>("value");     // of the accepted setting
  const QString vel = QStringLiteral("TxtVel"), nmax = QStringLiteral("TxtNMax"),
                tab = QStringLiteral("TxtMaxTab");
  // The value on refused rows is a filler 0: typedTexts compares it only where no message is
  // expected.
  auto row = [](const char* name, const QLocale& locale, const QString& box, const char* typed,
                const QString& message, double value) {
    QTest::newRow(name) << locale << box << QString::fromUtf8(typed) << message << value;
  };
  const QLocale it = kItalian, en = kEnglish;
  const QString ok;
  // Both ends of the speed range belong to it: 10 and 900 pass, 9 and 901 do not. A text that is
  // no number gets a different message from a number out of range.
  row("it: speed 10", it, vel, "10", ok, 10);
  row("it: speed 900", it, vel, "900", ok, 900);
  row("it: speed 9", it, vel, "9", kVelOutOfRange, 0);
  row("it: speed 901", it, vel, "901", kVelOutOfRange, 0);
  row("it: speed 5e2", it, vel, "5e2", ok, 500);
  row("it: speed empty", it, vel, "", kVelNotANumber, 0);
  row("it: speed abc", it, vel, "abc", kVelNotANumber, 0);
  row("it: speed minus sign", it, vel, "-", kVelNotANumber, 0);
  // The thoughts run from 2 to 99, and one message serves for a number out of range and for a text
  // that is none.
  row("it: thoughts 2", it, nmax, "2", ok, 2);
  row("it: thoughts 99", it, nmax, "99", ok, 99);
  row("it: thoughts 1", it, nmax, "1", kNmaxWrong, 0);
  row("it: thoughts 0", it, nmax, "0", kNmaxWrong, 0);
  row("it: thoughts empty", it, nmax, "", kNmaxWrong, 0);
  row("it: thoughts ab", it, nmax, "ab", kNmaxWrong, 0);
  row("it: table 0", it, tab, "0", ok, 0);
  row("it: table 999", it, tab, "999", ok, 999);
  // Three characters are enough for 1000 when an exponent is used, so the upper limit cannot rest
  // on the length of the box: 1e3 passes, 2e3 is refused.
  row("it: table 1e3", it, tab, "1e3", ok, 1000);
  row("it: table 2e3", it, tab, "2e3", kMaxTabWrong, 0);
  row("it: table -1", it, tab, "-1", kMaxTabWrong, 0);
  row("it: table empty", it, tab, "", kMaxTabWrong, 0);
  // The table is stored as a whole number, with halves going to the even neighbour: 2,5 gives 2
  // and 3,5 gives 4.
  row("it: table 2,5", it, tab, "2,5", ok, 2);
  row("it: table 3,5", it, tab, "3,5", ok, 4);
  row("it: table 0,5", it, tab, "0,5", ok, 0);
  row("it: table 9,5", it, tab, "9,5", ok, 10);
  // The dot is no separator here: never 15, never 25.
  row("it: speed 1.5", it, vel, "1.5", kVelNotANumber, 0);
  row("it: table 2.5", it, tab, "2.5", kMaxTabWrong, 0);
  // Nothing beyond the plain notation.
  row("it: table in hexadecimal", it, tab, "0x1", kMaxTabWrong, 0);
  row("it: table with a currency sign", it, tab, "$5", kMaxTabWrong, 0);
  // If the dot were dropped as a grouping mark, 1.0 would read as 10 and pass the lower limit
  // unnoticed. The English row with 1,0 guards the same case.
  row("it: speed with a grouping separator", it, vel, "1.0", kVelNotANumber, 0);
  // Where the separator is the dot.
  row("en: table 2.5", en, tab, "2.5", ok, 2);
  row("en: table 3.5", en, tab, "3.5", ok, 4);
  row("en: table 0.5", en, tab, "0.5", ok, 0);
  row("en: table 9.5", en, tab, "9.5", ok, 10);
  row("en: table 2,5", en, tab, "2,5", kMaxTabWrong, 0);
  // With the dot as separator this is the number 1.5, refused for being below 10; under the
  // Italian locale the same text is not a number and gets the other message.
  row("en: speed 1.5", en, vel, "1.5", kVelOutOfRange, 0);
  row("en: speed with a grouping separator", en, vel, "1,0", kVelNotANumber, 0);
}

void TestOpzioni::typedTexts() {
  QFETCH(QLocale, locale);
  QFETCH(QString, box);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  QFETCH(double, value);
  // Set before the dialog opens, so that the whole row runs under one separator; cleanup puts
  // Italian back.
  QLocale::setDefault(locale);
  Contarelle w;
  QList<Message> messages;
  bool leftOpen = false;
  QString kept;
  QString focus;  // the name of the focused control once the message is gone
  QVERIFY(withOptions(
      w,
      [&](OptionsDialog& d) {
        QLineEdit* named = boxNamed(d, box);
        OptionsDialog::type(named, typed);
        // The boxes limit what can be typed, so this makes sure that the row's text went in whole.
        // A failed check in here leaves the lambda, not the test function.
        QCOMPARE(named->text(), typed);
        messages = answeringMessages([&] { QTest::mouseClick(d.Command1, Qt::LeftButton); });
        // An accepted OK has closed the dialog by now. After a refusal it is still open, and the
        // text and focus must be read before Cancel closes it.
        if (d.isOpen()) {
          kept = named->text();
          focus = d.window->focusWidget() ? d.window->focusWidget()->objectName() : QString();
          d.Command2->click();
        }
      },
      &leftOpen));
  QVERIFY(!leftOpen);
  if (message.isEmpty()) {
    QCOMPARE(texts(messages), QStringList());
    QVERIFY(focus.isEmpty());
    // All three are written; the two texts as they stood in their boxes.
    Settings expected{QStringLiteral("100"), true, QStringLiteral("7"), true, 10};
    if (box == QLatin1String("TxtVel")) {
      expected.vel = typed;
      QCOMPARE(w.Vel.toDouble(), value);
    } else if (box == QLatin1String("TxtNMax")) {
      expected.nmax = typed;
      QCOMPARE(w.Nmax.toDouble(), value);
    } else {
      // The row's value is already rounded, so the conversion cuts nothing: for 2,5 it is 2. This
      // setting is a plain integer and does not keep the look of the text.
      expected.maxTab = int(value);
    }
    QCOMPARE(settingsOf(w), expected);
  } else {
    QCOMPARE(texts(messages), QStringList{message});
    QCOMPARE(messages[0].caption, QStringLiteral("Numerandia"));
    QCOMPARE(messages[0].buttons, 1);
    QCOMPARE(messages[0].icon, QMessageBox::NoIcon);
    QVERIFY(messages[0].modal);
    // A refusal leaves the text as typed and puts the focus in the box at fault, ready for
    // correction.
    QCOMPARE(kept, typed);
    QCOMPARE(focus, box);
    QCOMPARE(settingsOf(w), kDefaults);
  }
}

// All three boxes start out wrong, and each OK reports one of them. The checks go speed, thoughts,
// table, so correcting one box brings up the message of the next.
void TestOpzioni::reportsTheFirstBadBoxOnly() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral("abc"));
    OptionsDialog::type(d.TxtNMax, QStringLiteral("1"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("x"));
    auto ok = [&] { return texts(answeringMessages([&] { d.Command1->click(); })); };

    QCOMPARE(ok(), QStringList{kVelNotANumber});
    QCOMPARE(d.window->focusWidget(), d.TxtVel);
    QCOMPARE(d.TxtVel->text(), QStringLiteral("abc"));
    QCOMPARE(d.TxtNMax->text(), QStringLiteral("1"));
    QCOMPARE(d.TxtMaxTab->text(), QStringLiteral("x"));

    OptionsDialog::type(d.TxtVel, QStringLiteral("50"));
    QCOMPARE(ok(), QStringList{kNmaxWrong});
    QCOMPARE(d.window->focusWidget(), d.TxtNMax);

    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    QCOMPARE(ok(), QStringList{kMaxTabWrong});
    QCOMPARE(d.window->focusWidget(), d.TxtMaxTab);
    // Speed and thoughts hold good texts by now, but nothing is written until the table passes as
    // well.
    QCOMPARE(settingsOf(w), kDefaults);

    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("5"));
    QCOMPARE(ok(), QStringList());
    QVERIFY(!d.isOpen());
  }));
  QCOMPARE(settingsOf(w), (Settings{QStringLiteral("50"), true, QStringLiteral("12"), true, 5}));
}

// The faulty box comes after good ones in the order of the checks. A dialog that wrote each
// setting as soon as it was checked would leave the speed at 50 here.
void TestOpzioni::noPartialWrite() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral("50"));
    OptionsDialog::type(d.TxtNMax, QStringLiteral("0"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("5"));
    QCOMPARE(texts(answeringMessages([&] { d.Command1->click(); })), QStringList{kNmaxWrong});
    QCOMPARE(settingsOf(w), kDefaults);

    // Now two good boxes precede the faulty one: 2e3 is 2000, above the table's limit.
    OptionsDialog::type(d.TxtNMax, QStringLiteral("3"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("2e3"));
    QCOMPARE(texts(answeringMessages([&] { d.Command1->click(); })), QStringList{kMaxTabWrong});
    QCOMPARE(settingsOf(w), kDefaults);
    d.Command2->click();
  }));
  QCOMPARE(settingsOf(w), kDefaults);
}

void TestOpzioni::leadingBlankKeptAndShownAgain() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral(" 50"));
    QCOMPARE(texts(answeringMessages([&] { d.Command1->click(); })), QStringList());
  }));
  QCOMPARE(w.Vel.toText(), QStringLiteral(" 50"));
  QCOMPARE(w.Vel.toDouble(), 50.0);
  QString shown;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    shown = d.TxtVel->text();
    // OK with nothing touched reads the boxes again and writes them back, so the blank has to
    // survive being shown as well as being stored.
    d.Command1->click();
  }));
  QCOMPARE(shown, QStringLiteral(" 50"));
  QCOMPARE(w.Vel.toText(), QStringLiteral(" 50"));
}

// 1000 has one digit more than the box lets a user type. If the box cut the stored value to its
// length, it would show 100, and a mere OK would then change the setting.
void TestOpzioni::tableOf1000ShownWholeAndKept() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("1e3"));
    d.Command1->click();
  }));
  QCOMPARE(w.MaxTab, std::int16_t(1000));
  QString shown, afterTyping;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    shown = d.TxtMaxTab->text();
    // Three characters can be typed: a fourth digit does not replace one.
    d.TxtMaxTab->setFocus();
    // With the 1 selected, an ordinary replacement would give 5000, still four characters long.
    // The key must have no effect instead.
    d.TxtMaxTab->setSelection(0, 1);
    QTest::keyClicks(d.TxtMaxTab, QStringLiteral("5"));
    afterTyping = d.TxtMaxTab->text();
    d.Command1->click();
  }));
  QCOMPARE(shown, QStringLiteral("1000"));
  QCOMPARE(afterTyping, QStringLiteral("1000"));
  QCOMPARE(w.MaxTab, std::int16_t(1000));
}

void TestOpzioni::abandonedEditsWriteNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancel") << "Cancel";
  QTest::newRow("Esc") << "Esc";
  QTest::newRow("close button") << "close";
  QTest::newRow("Enter on Cancel") << "Enter on Cancel";
}

void TestOpzioni::abandonedEditsWriteNothing() {
  QFETCH(QString, how);
  Contarelle w;
  // Settings already changed once, so that a write would show.
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtNMax, QStringLiteral("9"));
    d.Command1->click();
  }));
  const Settings before = settingsOf(w);
  // Starts as true, so the check after the dialog passes only if withOptions has set it to false.
  bool leftOpen = true;
  QVERIFY(withOptions(
      w,
      [&](OptionsDialog& d) {
        // All three texts are valid, so if one of these ways out ran OK by mistake, no message
        // would stop it and the settings would change.
        OptionsDialog::type(d.TxtVel, QStringLiteral("20"));
        OptionsDialog::type(d.TxtNMax, QStringLiteral("30"));
        OptionsDialog::type(d.TxtMaxTab, QStringLiteral("40"));
        QList<Message> messages = answeringMessages([&] {
          // The row's text picks the branch, and the last branch takes whatever is not matched
          // before it; a new row needs a branch of its own.
          if (how == QLatin1String("Cancel")) {
            QTest::mouseClick(d.Command2, Qt::LeftButton);
          } else if (how == QLatin1String("Esc")) {
            // The key goes to a box, not to the button, so the dialog itself has to treat Esc as
            // Cancel.
            QTest::keyClick(d.TxtMaxTab, Qt::Key_Escape);
          } else if (how == QLatin1String("close")) {
            d.window->close();
          } else {
            // Return on the focused Cancel button must press that button and not the default one,
            // OK.
            d.Command2->setFocus();
            QTest::keyClick(d.Command2, Qt::Key_Return);
          }
        });
        QCOMPARE(texts(messages), QStringList());
      },
      &leftOpen));
  QVERIFY(!leftOpen);
  QCOMPARE(settingsOf(w), before);
  QStringList shown;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    shown << d.TxtNMax->text() << d.TxtVel->text() << d.TxtMaxTab->text();
    d.Command2->click();
  }));
  // The 9 comes from the first, accepted opening; 100 and 10 are the opening values, with no trace
  // of 20, 30 and 40.
  QCOMPARE(shown, QStringList({"9", "100", "10"}));
}

void TestOpzioni::enterRunsTheChecks_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("TxtNMax") << "TxtNMax";
  QTest::newRow("TxtVel") << "TxtVel";
  QTest::newRow("TxtMaxTab") << "TxtMaxTab";
  QTest::newRow("Command1") << "Command1";
}

void TestOpzioni::enterRunsTheChecks() {
  QFETCH(QString, box);
  Contarelle w;
  QList<Message> first, second;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    // The row's text is the object name of a control in the window.
    QWidget* target = d.window->findChild<QWidget*>(box);
    auto enter = [&] {
      return answeringMessages([&] {
        // The first press is refused and moves the focus to TxtVel, so it is set again before each
        // press.
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
      });
    };
    OptionsDialog::type(d.TxtVel, QStringLiteral("abc"));
    first = enter();
    OptionsDialog::type(d.TxtVel, QStringLiteral("300"));
    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    second = enter();
  }));
  QCOMPARE(texts(first), QStringList{kVelNotANumber});
  QCOMPARE(texts(second), QStringList());
  // The table box was not touched and is written with the 10 it opened with.
  QCOMPARE(settingsOf(w), (Settings{QStringLiteral("300"), true, QStringLiteral("12"), true, 10}));
}

QTEST_MAIN(TestOpzioni)
#include "tst_opzioni.moc"
