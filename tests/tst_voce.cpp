// SPDX-License-Identifier: GPL-3.0-or-later
// What a child who cannot see the screen hears: the question before "SI",
// the multiplication in words before the first number, the answers, typed
// numbers reached or not there, the multiplication again on request, and the
// farewell window's words as it opens.
#include <QTest>
#include <cstdlib>

#include "game/voce.h"
#include "tests/childprocess.h"
#include "tests/farewellwords.h"
#include "tests/keysfixture.h"
#include "toolkit/accessibility.h"

namespace {
using namespace std::chrono_literals;
using keys::focusedName;
using keys::press;

constexpr char kScenario[] = "CONTARELLE_VOCE";

const QString kQuestion = QStringLiteral("Vuoi fare i conti con me?");

// What a screen reader is given as the focus settles on a control: the
// names of its labels, which it says first, then its own name, as
// "labels | name".
QString focusSaid(Contarelle& w) {
  QTest::qWait(20);  // the focus settles once the event is over
  tk::Drawn* focused = keys::focusOf(w).focused();
  if (!focused) {
    return QString();
  }
  QAccessibleInterface* control = focused->accessible();
  QStringList labels;
  for (const auto& [label, relation] : control->relations(QAccessible::Label)) {
    labels << label->text(QAccessible::Name);
  }
  return labels.join(QLatin1Char(' ')) + QStringLiteral(" | ") + control->text(QAccessible::Name);
}

// What the window announced last while its focus stayed.
QString announced(tk::Surface& host) {
  QTest::qWait(20);
  const QAccessible::Id id = host.announcerId();
  QAccessibleInterface* notification = id ? QAccessible::accessibleInterface(id) : nullptr;
  return notification ? notification->text(QAccessible::Name) : QString();
}

QString announced(Contarelle& w) {
  return announced(*w.form().host());
}

// The child's side of the farewell window: it prints what the window said
// once it opened, then clicks it.
int farewell() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  if (!keys::showActive(w)) {
    return 2;
  }
  const FarewellWords said(20ms, [](QWidget& farewell) {
    QTest::mouseClick(farewell.windowHandle(), Qt::LeftButton, {}, QPoint(40, 150));
    std::exit(3);
  });
  press(w, Qt::Key_Tab);
  press(w, Qt::Key_Return);  // "NO"
  return 4;
}
}  // namespace

class TestVoce : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tk::installAccessibility(); }
  void numbersInWords_data();
  void numbersInWords();
  void questionBeforeSi();
  void exerciseInWords();
  void typingIsHeard_data();
  void typingIsHeard();
  void farewellSaysHowToLeave();
};

void TestVoce::numbersInWords_data() {
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("said");
  const QList<std::pair<qint64, const char*>> numbers = {
      {0, "zero"},
      {1, "uno"},
      {3, "tre"},
      {8, "otto"},
      {17, "diciassette"},
      {21, "ventuno"},
      {23, "ventitré"},
      {28, "ventotto"},
      {56, "cinquantasei"},
      {100, "cento"},
      {101, "centouno"},
      {103, "centotré"},
      {108, "centootto"},
      {180, "centottanta"},
      {999, "novecentonovantanove"},
      {1000, "mille"},
      {1003, "milletré"},
      {2023, "duemilaventitré"},
      {21000, "ventunomila"},
      {103000, "centotremila"},
      {999999, "novecentonovantanovemilanovecentonovantanove"},
      {1000000, "un milione"},
  };
  for (const auto& [number, words] : numbers) {
    QTest::addRow("%lld", number) << QString::number(number) << QString::fromUtf8(words);
  }
  QTest::newRow("a multiplication") << QStringLiteral("6 x 10") << QStringLiteral("sei per dieci");
  QTest::newRow("a solved one") << QStringLiteral("7 x 8 = 56")
                                << QStringLiteral("sette per otto fa cinquantasei");
  QTest::newRow("the largest") << QStringLiteral("1000 x 1000 = 1000000")
                               << QStringLiteral("mille per mille fa un milione");
}

// The cloud's numbers are said as words, so that a screen reader does not
// take the number that has the focus for a word it has just said.
void TestVoce::numbersInWords() {
  QFETCH(QString, shown);
  QFETCH(QString, said);
  QCOMPARE(voce::operazione(shown), said);
}

// The window opens on "SI", the question said before it; the question is
// not said again on the way round the invitation.
void TestVoce::questionBeforeSi() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  QCOMPARE(focusSaid(w), kQuestion + QStringLiteral(" | SI"));
  const QAccessible::Id asked = QAccessible::uniqueId(w.LblSI.accessible());
  press(w, Qt::Key_Tab);
  QCOMPARE(focusSaid(w), QStringLiteral(" | NO"));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusSaid(w), QStringLiteral(" | Tobbo sorridente"));
  // Back on "SI", without the question: a new object to a screen reader,
  // which may have kept the labels of the one it read before.
  press(w, Qt::Key_Tab, Qt::ShiftModifier);
  press(w, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(focusSaid(w), QStringLiteral(" | SI"));
  QVERIFY(QAccessible::uniqueId(w.LblSI.accessible()) != asked);
}

// The exercise is said in words, a sentence of its own, before the first
// number; a wrong answer says "NO"; the right one the whole multiplication
// before "OK"; the invitation comes back with its question; and F2 says
// again what Tobbo asks or thinks, while the screen shows signs.
void TestVoce::exerciseInWords() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_F2);
  QCOMPARE(announced(w), kQuestion);

  press(w, Qt::Key_Return);
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8"));
  QCOMPARE(focusSaid(w), QStringLiteral("sette per otto. | 3"));
  press(w, Qt::Key_F2);
  QCOMPARE(announced(w), QStringLiteral("sette per otto"));

  press(w, Qt::Key_Return);  // 3
  QCOMPARE(announced(w), QStringLiteral("NO."));
  // Asked again where it is, the number still comes after the exercise.
  QCOMPARE(focusSaid(w), QStringLiteral("sette per otto. | 3"));

  keys::type(w, QStringLiteral("56"));
  QCOMPARE(focusSaid(w), QStringLiteral(" | 56"));
  press(w, Qt::Key_Return);
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8 = 56"));
  QCOMPARE(focusSaid(w), QStringLiteral("sette per otto fa cinquantasei. | OK"));
  press(w, Qt::Key_F2);
  QCOMPARE(announced(w), QStringLiteral("sette per otto fa cinquantasei"));

  press(w, Qt::Key_Return);  // OK
  QCOMPARE(focusSaid(w), kQuestion + QStringLiteral(" | SI"));
}

void TestVoce::typingIsHeard_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("said");
  QTest::addColumn<QString>("focused");
  QTest::newRow("a number that no thought begins with")
      << QStringLiteral("8") << QStringLiteral("8 non c'è") << QStringLiteral("3");
  QTest::newRow("a number that one begins with, but not the whole")
      << QStringLiteral("57") << QStringLiteral("57 non c'è") << QStringLiteral("56");
  QTest::newRow("a number reached by its one digit")
      << QStringLiteral("6") << QString() << QStringLiteral("60");
  QTest::newRow("a number reached by its first digit, then the second")
      << QStringLiteral("71") << QStringLiteral("71") << QStringLiteral("71");
  QTest::newRow("the digit of the focused number")
      << QStringLiteral("3") << QStringLiteral("3") << QStringLiteral("3");
}

// What typed digits make heard: the move of the focus as a screen reader
// reports it, the focused number again where a digit leaves the focus on it,
// digits that begin no thought's number as not there, the focus left where
// the last match took it.
void TestVoce::typingIsHeard() {
  QFETCH(QString, typed);
  QFETCH(QString, said);
  QFETCH(QString, focused);
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  keys::type(w, typed);
  QCOMPARE(announced(w), said);
  QCOMPARE(focusedName(w), focused);
}

// The farewell window says, as it opens, its dedication, the address and how
// to close it, with nothing new on the screen.
void TestVoce::farewellSaysHowToLeave() {
  const child::Ending ending = child::run(kScenario, QStringLiteral("farewell"));
  QVERIFY2(ending.finished, qPrintable(ending.out + ending.err));
  QCOMPARE(ending.out,
           QStringLiteral("Questo programma è stato scritto da Calcolastro per far giocare tutti "
                          "i bambini del mondo. tobbo@example.org. Per uscire premi Alt e F4.\n"));
  QCOMPARE(ending.code, 0);
}

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (qEnvironmentVariable(kScenario) == QLatin1String("farewell")) {
    return farewell();
  }
  TestVoce test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_voce.moc"
