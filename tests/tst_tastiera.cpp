// SPDX-License-Identifier: GPL-3.0-or-later
// The game played from the keyboard through its real window: the keys raise
// what a click raises, the focus goes where the child needs it, and a ring
// shows it while the keyboard is in use.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>

#include "tests/keysfixture.h"
#include "tests/paintwatch.h"
#include "toolkit/accessibility.h"
#include "toolkit/panel.h"

namespace {
using keys::focusedName;
using keys::focusOf;
using keys::press;

bool solved(Contarelle& w) {
  return w.risolto() && w.Info.Visible() && w.Info.Caption() == QStringLiteral("OK");
}

bool invitation(Contarelle& w) {
  return w.LblSI.Visible() && w.Tobbo(1).Visible() && w.Numero.count() == 1;
}

// The numbers of the thoughts in the order Tab reaches them from the first.
QStringList tabOrder(Contarelle& w, int thoughts) {
  QStringList order;
  for (int i = 0; i < thoughts; ++i) {
    order << focusedName(w);
    press(w, Qt::Key_Tab);
  }
  return order;
}

QStringList ascending(Contarelle& w, int thoughts) {
  std::vector<int> numbers;
  for (int i = 1; i <= thoughts; ++i) {
    numbers.push_back(w.Numero(std::int16_t(i)).Caption().toInt());
  }
  std::sort(numbers.begin(), numbers.end());
  QStringList order;
  for (int n : numbers) {
    order << QString::number(n);
  }
  return order;
}

// Whether the ring's colour shows two pixels outside the box's left edge, halfway down.
bool ringBeside(QWidget* host, const QRect& box) {
  const QImage image = host->grab().toImage();
  const QPoint at(box.left() - 2, box.center().y());
  return image.rect().contains(at) && image.pixelColor(at) == QColor(0, 0, 160);
}
}  // namespace

class TestTastiera : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tk::installAccessibility(); }
  void wholeGame_data();
  void wholeGame();
  void thoughtsInAscendingOrder_data();
  void thoughtsInAscendingOrder();
  void arrowsGoToTheNearestThought_data();
  void arrowsGoToTheNearestThought();
  void typedDigitsFindTheNumber_data();
  void typedDigitsFindTheNumber();
  void aPauseStartsANewSearch();
  void aNumberTypedWholeWinsOverTheFocusedOne();
  void ringFollowsAMovingThought();
  void noRingAfterAClick();
  void welcomePictureStartsAnExercise();
  void f10OpensTheFileMenu();
  void altAndF10TakeTheMenuBar();
  void screenReadersSeeTheFocus();
};

void TestTastiera::wholeGame_data() {
  QTest::addColumn<bool>("byDigits");
  QTest::addColumn<Qt::Key>("activate");
  QTest::newRow("right one typed, Return") << true << Qt::Key_Return;
  QTest::newRow("right one by Tab, Space") << false << Qt::Key_Space;
  QTest::newRow("right one typed, keypad Enter") << true << Qt::Key_Enter;
}

// Invitation, Tab round it, start, a wrong answer, the right one, back to the
// invitation: the focus on SI, then the smallest number, staying on a wrong
// one, then OK, then SI again.
void TestTastiera::wholeGame() {
  QFETCH(bool, byDigits);
  QFETCH(Qt::Key, activate);
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  w.Tempo.setInterval(100000);  // the tick must not move anything behind the test's back

  QCOMPARE(focusedName(w), QStringLiteral("SI"));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusedName(w), QStringLiteral("NO"));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusedName(w), QStringLiteral("Tobbo sorridente"));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusedName(w), QStringLiteral("SI"));
  press(w, Qt::Key_Backtab);
  QCOMPARE(focusedName(w), QStringLiteral("Tobbo sorridente"));
  press(w, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(focusedName(w), QStringLiteral("NO"));
  press(w, Qt::Key_Tab, Qt::ShiftModifier);

  press(w, activate);
  QVERIFY(w.Tempo.Enabled());
  w.Tempo.setEnabled(false);
  QTRY_COMPARE(focusedName(w), QStringLiteral("3"));

  // A wrong answer: "NO", and the focus stays where it was.
  press(w, Qt::Key_Tab);
  QCOMPARE(focusedName(w), QStringLiteral("9"));
  press(w, activate);
  QVERIFY(w.Info.Visible());
  QCOMPARE(w.Info.Caption(), QStringLiteral("NO"));
  QVERIFY(!w.risolto());
  QCoreApplication::processEvents();
  QCOMPARE(focusedName(w), QStringLiteral("9"));

  if (byDigits) {
    keys::type(w, QStringLiteral("56"));
  } else {
    while (focusedName(w) != QStringLiteral("56")) {
      press(w, Qt::Key_Tab);
    }
  }
  QCOMPARE(focusOf(w).focused(), &w.Numero(1));
  press(w, activate);
  QVERIFY(solved(w));
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8 = 56"));
  QTRY_COMPARE(focusOf(w).focused(), &w.Info);
  // "OK" lies above the play area, and its ring with it.
  QCOMPARE(focusOf(w).ringed(), &w.Info);
  QVERIFY(ringBeside(w.form().host(), w.Info.geometry()));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusOf(w).focused(), &w.Tobbo(0));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusOf(w).focused(), &w.Info);

  press(w, activate);
  QVERIFY(invitation(w));
  QTRY_COMPARE(focusOf(w).focused(), &w.LblSI);
}

void TestTastiera::thoughtsInAscendingOrder_data() {
  QTest::addColumn<std::vector<int>>("others");
  QTest::addColumn<int>("productPlace");
  QTest::newRow("product first") << std::vector<int>{57, 60, 99, 80, 71, 58} << 0;
  QTest::newRow("product second") << std::vector<int>{57, 60, 3, 80, 71, 58} << 1;
  QTest::newRow("product in the middle") << std::vector<int>{57, 60, 3, 80, 7, 21} << 3;
  QTest::newRow("product last") << std::vector<int>{5, 6, 3, 8, 7, 21} << 6;
  QTest::newRow("equal wrong numbers") << std::vector<int>{5, 5, 90, 90, 5, 21} << 4;
}

// Over exercises whose product stands at every place of the order: Tab goes
// up the numbers whatever the index, and the order stays while they fly.
void TestTastiera::thoughtsInAscendingOrder() {
  QFETCH(std::vector<int>, others);
  QFETCH(int, productPlace);
  std::vector<float> script = keys::exercise(others);
  // Flying thoughts: every velocity its own.
  for (std::size_t i = 2; i < script.size(); i += 5) {
    script[i] = forVelocity(int(i) % 37 - 18);
    script[i + 1] = forVelocity(int(i) % 23 - 11);
  }
  Game g(script);
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  w.Tempo.setEnabled(false);
  QTRY_VERIFY(focusOf(w).focused() != &w.LblSI);

  const QStringList expected = ascending(w, 7);
  QCOMPARE(expected.indexOf(QStringLiteral("56")), productPlace);
  QCOMPARE(tabOrder(w, 7), expected);
  for (int tick = 0; tick < 40; ++tick) {
    w.Tempo_Timer();
  }
  QCOMPARE(tabOrder(w, 7), expected);
  QCOMPARE(focusedName(w), expected.first());  // Tab went round
}

void TestTastiera::arrowsGoToTheNearestThought_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<QString>("reached");
  QTest::newRow("right") << Qt::Key_Right << "12";
  QTest::newRow("left") << Qt::Key_Left << "40";
  QTest::newRow("down") << Qt::Key_Down << "71";
  QTest::newRow("up") << Qt::Key_Up << "9";
}

// From the thought at the centre, an arrow goes to the nearest thought that
// way, not to one further on nor to one off to the side.
void TestTastiera::arrowsGoToTheNearestThought() {
  QFETCH(Qt::Key, key);
  QFETCH(QString, reached);
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  w.Tempo.setEnabled(false);
  // Twips, in the play area: the product in the middle, the others round it.
  const std::vector<std::pair<float, float>> places = {
      {2400, 1500},  // 56, where the arrows start
      {3300, 1560},  // 12: right, a little low
      {4500, 1500},  // 3: right, further
      {1200, 1400},  // 40: left
      {2450, 2700},  // 71: down
      {2300, 300},   // 9: up
      {3000, 250},   // 60: up, but far to the side
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    w.Numero(std::int16_t(i + 1)).setLeft(places[i].first);
    w.Numero(std::int16_t(i + 1)).setTop(places[i].second);
  }
  keys::type(w, QStringLiteral("56"));
  QCOMPARE(focusedName(w), QStringLiteral("56"));
  press(w, key);
  QCOMPARE(focusedName(w), reached);
}

void TestTastiera::typedDigitsFindTheNumber_data() {
  QTest::addColumn<std::vector<int>>("others");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("reached");
  QTest::newRow("the product") << std::vector<int>{5, 6, 3, 80, 7, 21} << "56"
                               << "56";
  QTest::newRow("its first digit: the smallest that begins with it")
      << std::vector<int>{5, 6, 3, 80, 7, 21} << "5"
      << "5";
  QTest::newRow("a wrong number") << std::vector<int>{5, 6, 3, 80, 7, 21} << "80"
                                  << "80";
  QTest::newRow("no such number: the focus stays") << std::vector<int>{5, 6, 3, 80, 7, 21} << "9"
                                                   << "3";
}

void TestTastiera::typedDigitsFindTheNumber() {
  QFETCH(std::vector<int>, others);
  QFETCH(QString, typed);
  QFETCH(QString, reached);
  Game g(keys::exercise(others));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  w.Tempo.setEnabled(false);
  QTRY_COMPARE(focusedName(w), QStringLiteral("3"));
  keys::type(w, typed);
  QCOMPARE(focusedName(w), reached);
}

// Digits typed after a pause longer than a second start a new search
// instead of running on from the ones before.
void TestTastiera::aPauseStartsANewSearch() {
  Game g(keys::exercise({5, 6, 3, 80, 7, 21}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  w.Tempo.setEnabled(false);
  keys::type(w, QStringLiteral("8"));
  QCOMPARE(focusedName(w), QStringLiteral("80"));
  keys::type(w, QStringLiteral("0"));
  QCOMPARE(focusedName(w), QStringLiteral("80"));  // "80", run on
  QTest::qWait(1100);  // the child pauses longer than the search waits for a next digit
  keys::type(w, QStringLiteral("5"));
  QCOMPARE(focusedName(w), QStringLiteral("5"));  // "5", not "805"
}

// A number typed whole is reached even where the focused one begins with
// it: the child who types 5 wants the 5, not the 56 that has the focus.
void TestTastiera::aNumberTypedWholeWinsOverTheFocusedOne() {
  Game g(keys::exercise({5, 6, 3, 80, 7, 21}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  w.Tempo.setEnabled(false);
  keys::type(w, QStringLiteral("56"));
  QCOMPARE(focusedName(w), QStringLiteral("56"));
  QTest::qWait(1100);  // a new search
  keys::type(w, QStringLiteral("5"));
  QCOMPARE(focusedName(w), QStringLiteral("5"));
}

// The ring lies round the focused thought and follows it as it moves: each
// tick repaints where the ring was and where it is, and nothing else.
void TestTastiera::ringFollowsAMovingThought() {
  std::vector<float> script = keys::exercise({12, 3, 40, 71, 9, 60});
  script[2] = forVelocity(30);  // the product flies right, 2 pixels a tick
  Game g(script);
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Return);
  w.Tempo.setEnabled(false);
  keys::type(w, QStringLiteral("56"));
  tk::Label& product = w.Numero(1);
  product.ZOrder();
  QCOMPARE(focusOf(w).ringed(), &product);
  QWidget* inside = w.Area.inside();
  QVERIFY(ringBeside(inside, product.geometry()));
  settle();
  PaintWatch watch(inside);
  const QRect start = product.geometry();
  constexpr int m = tk::KeyboardFocus::kRingMargin;
  for (int tick = 0; tick < 5; ++tick) {
    const QRect before = product.geometry().adjusted(-m, -m, m, m);
    watch.reset();
    w.Tempo_Timer();
    settle();
    const QRect after = product.geometry().adjusted(-m, -m, m, m);
    QVERIFY((QRegion(before) - watch.painted).isEmpty());
    QVERIFY((QRegion(after) - watch.painted).isEmpty());
    QVERIFY((watch.painted - QRegion(before.united(after))).isEmpty());
  }
  QCOMPARE(product.geometry().left(), start.left() + 10);
  QVERIFY(ringBeside(inside, product.geometry()));
}

// A click gives the focus but shows no ring; a key shows it again.
void TestTastiera::noRingAfterAClick() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusOf(w).ringed(), &w.LblNO);
  QVERIFY(ringBeside(w.Area.inside(), w.LblNO.geometry()));

  QTest::mouseClick(place::windowOf(w.LblSI), Qt::LeftButton, {}, place::centreOf(w.LblSI));
  w.Tempo.setEnabled(false);
  QTRY_COMPARE(focusedName(w), QStringLiteral("3"));
  QCOMPARE(focusOf(w).ringed(), nullptr);
  const tk::Label& smallest = w.Numero(3);
  QVERIFY(!ringBeside(w.Area.inside(), smallest.geometry()));
  press(w, Qt::Key_Tab);
  QCOMPARE(focusOf(w).ringed(), focusOf(w).focused());
}

void TestTastiera::welcomePictureStartsAnExercise() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(focusOf(w).focused(), &w.Tobbo(1));
  press(w, Qt::Key_Space);
  QVERIFY(w.Tempo.Enabled());
  w.Tempo.setEnabled(false);
  QTRY_COMPARE(focusedName(w), QStringLiteral("3"));
}

void TestTastiera::f10OpensTheFileMenu() {
  Game g(keys::exercise({}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  press(w, Qt::Key_F10);
  QMenu* file = w.mnuFile.menu();
  QTRY_VERIFY(file->isVisible());
  QCOMPARE(w.form().menuBar()->actions().first()->text(), QStringLiteral("File"));
  QTest::keyClick(file, Qt::Key_Escape);
  QTRY_VERIFY(!file->isVisible());
}

// A lone Alt gives the menu bar the keyboard, with its first title current,
// and the next takes it back to the focused control; F10 opens the first
// menu the same way, so Esc goes back to the menu bar and then to the
// control.
void TestTastiera::altAndF10TakeTheMenuBar() {
  Game g(keys::exercise({}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  QMenuBar* bar = w.form().menuBar();
  QMenu* file = w.mnuFile.menu();
  auto settled = [] { QTest::qWait(20); };  // what the keys queued has run

  press(w, Qt::Key_Alt);
  settled();
  QVERIFY(bar->hasFocus());
  QCOMPARE(bar->activeAction(), file->menuAction());
  QVERIFY(!file->isVisible());
  press(w, Qt::Key_Alt);
  settled();
  QVERIFY(w.form().host()->hasFocus());
  QCOMPARE(focusOf(w).focused(), &w.LblSI);

  press(w, Qt::Key_F10);
  settled();
  QVERIFY(file->isVisible());
  QVERIFY(bar->hasFocus());
  QTest::keyClick(file->windowHandle(), Qt::Key_Escape);
  settled();
  QVERIFY(!file->isVisible());
  QVERIFY(bar->hasFocus());
  press(w, Qt::Key_Escape);
  settled();
  QVERIFY(w.form().host()->hasFocus());
  QCOMPARE(focusOf(w).focused(), &w.LblSI);
}

// What assistive technology is told: which controls take the focus, which
// one has it, which answer a click with the press action; the labels that
// answer nothing, now or ever, offer neither.
void TestTastiera::screenReadersSeeTheFocus() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  auto state = [](tk::Drawn& control) { return tk::drawnAccessible(control)->state(); };
  auto actions = [](tk::Drawn& control) {
    QAccessibleActionInterface* action = tk::drawnAccessible(control)->actionInterface();
    return action ? action->actionNames() : QStringList();
  };
  const QStringList pressOnly = {QAccessibleActionInterface::pressAction()};
  QVERIFY(state(w.LblSI).focusable);
  QVERIFY(state(w.LblSI).focused);
  QVERIFY(state(w.LblNO).focusable);
  QVERIFY(!state(w.LblNO).focused);
  QVERIFY(state(w.Tobbo(1)).focusable);
  QVERIFY(!state(w.Domanda).focusable);
  QVERIFY(!state(w.Scritta).focusable);
  QCOMPARE(actions(w.LblSI), pressOnly);
  QCOMPARE(actions(w.Tobbo(1)), pressOnly);
  // The feedback label answers only once an exercise is solved.
  QCOMPARE(actions(w.Info), QStringList());
  QCOMPARE(actions(w.Domanda), QStringList());
  QCOMPARE(actions(w.Autore), QStringList());
  // The window's inside is not the focused object while a control of it is.
  QAccessibleInterface* inside = QAccessible::queryAccessibleInterface(w.form().host());
  QVERIFY(!inside->state().focused);
  QCOMPARE(inside->focusChild(), tk::drawnAccessible(w.LblSI));  // in the play area's inside

  press(w, Qt::Key_Tab);
  QVERIFY(!state(w.LblSI).focused);
  QVERIFY(state(w.LblNO).focused);
  press(w, Qt::Key_Tab);
  QCOMPARE(inside->focusChild(), tk::drawnAccessible(w.Tobbo(1)));
}

QTEST_MAIN(TestTastiera)
#include "tst_tastiera.moc"
