// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractEventDispatcher>
#include <QRegularExpression>
#include <QTest>

#include "tests/gamefixture.h"

namespace {
// Drives the Contarelle window of a Game built on scripted random draws and checks which state its
// controls show after each event. stateOf reads the state back from the visible controls, and
// bringTo reaches a starting state by clicks alone. The table-driven test uses both for single
// events, while the other tests play longer sequences. Every test shows its window and waits until
// it is exposed before clicking.
enum class State { Invitation, Running, Solved };

// Which of the three states the window shows; empty if its controls match none.
QString stateOf(Contarelle& w) {
  // risolto() and the caption of Operazione are left out on purpose: after a solved exercise both
  // keep their last values while the invitation shows again.
  const bool welcome = w.Tobbo(1).Visible() && w.Domanda.Visible() && w.LblSI.Visible() &&
                       w.LblNO.Visible() && !w.Tobbo(0).Visible() && !w.Operazione.Visible() &&
                       !w.Info.Visible() && w.Numero.count() == 1 && !w.Tempo.Enabled() &&
                       w.mnuOpzioni.Enabled();
  if (welcome) {
    return QStringLiteral("Invitation");
  }
  const bool thinking = !w.Tobbo(1).Visible() && w.Tobbo(0).Visible() && !w.Domanda.Visible() &&
                        !w.LblSI.Visible() && !w.LblNO.Visible() && w.Operazione.Visible();
  // Both patterns are anchored, so "7 x 8 = 56" matches only the second and a sum still unanswered
  // only the first.
  static const QRegularExpression asked(QStringLiteral("^\\d+ x \\d+$"));
  static const QRegularExpression answered(QStringLiteral("^(\\d+) x (\\d+) = (\\d+)$"));
  // Info may be hidden or show NO, because a wrong answer leaves the exercise running.
  if (thinking && asked.match(w.Operazione.Caption()).hasMatch() && w.Numero.count() == 8 &&
      w.Tempo.Enabled() && w.Tempo.Interval() == 50 && !w.mnuOpzioni.Enabled() && !w.risolto() &&
      (!w.Info.Visible() || w.Info.Caption() == QStringLiteral("NO"))) {
    return QStringLiteral("Running");
  }
  const auto result = answered.match(w.Operazione.Caption());
  // The match is tested first, so the captured numbers exist when they are multiplied: "7 x 8 =
  // 56" passes because 7 * 8 is 56, and "7 x 8 = 3" would not.
  if (thinking && result.hasMatch() &&
      result.captured(1).toInt() * result.captured(2).toInt() == result.captured(3).toInt() &&
      w.Numero.count() == 1 && !w.Tempo.Enabled() && w.mnuOpzioni.Enabled() && w.risolto() &&
      w.Info.Visible() && w.Info.Caption() == QStringLiteral("OK")) {
    return QStringLiteral("Solved");
  }
  // An empty string equals no state name, so a mixture of two states fails the caller's
  // comparison.
  return {};
}

// Expects a window still at the invitation. Solved is reached through Running, hence the second
// click on thought 1.
void bringTo(Contarelle& w, State state) {
  if (state == State::Invitation) {
    return;
  }
  click(w.LblSI);
  if (state == State::Solved) {
    click(w.Numero(1));
  }
}

// Timers registered by the window and everything in it.
int timersOf(QObject* root) {
  // The dispatcher lists timers per object, not per tree, so each descendant has to be asked as
  // well.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  int timers = int(dispatcher->registeredTimers(root).size());
  for (QObject* child : root->findChildren<QObject*>()) {
    timers += int(dispatcher->registeredTimers(child).size());
  }
  return timers;
}
}  // namespace

class TestDialogo : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this slot with transitions() by name and runs that test once for each row.
  void transitions_data();
  void transitions();
  void answerIsJudgedByIndexAlone();
  void wholeExerciseTwice();
  void noTimerOutsideAnExercise();
};

void TestDialogo::transitions_data() {
  // Values in a row must follow the order and types of these columns. The state travels as an int
  // and is cast back in the test.
  QTest::addColumn<int>("from");
  QTest::addColumn<QString>("event");
  QTest::addColumn<QString>("to");
  const int invitation = int(State::Invitation), running = int(State::Running),
            solved = int(State::Solved);
  QTest::newRow("Invitation, SI") << invitation << "LblSI"
                                  << "Running";
  QTest::newRow("Invitation, welcome picture") << invitation << "Tobbo(1)"
                                               << "Running";
  // Rows that click a hidden control expect the state to stay as it was.
  QTest::newRow("Invitation, hidden thinking picture") << invitation << "Tobbo(0)"
                                                       << "Invitation";
  QTest::newRow("Invitation, hidden Info") << invitation << "Info"
                                           << "Invitation";
  QTest::newRow("Running, tick") << running << "tick"
                                 << "Running";
  QTest::newRow("Running, wrong thought") << running << "Numero(4)"
                                          << "Running";
  QTest::newRow("Running, right thought") << running << "Numero(1)"
                                          << "Solved";
  QTest::newRow("Running, thinking picture") << running << "Tobbo(0)"
                                             << "Running";
  // Two clicks in one event: the wrong thought brings up NO, and clicking NO must not end the
  // exercise, unlike clicking OK once solved.
  QTest::newRow("Running, falling NO") << running << "Numero(2) then Info"
                                       << "Running";
  QTest::newRow("Solved, thinking picture") << solved << "Tobbo(0)"
                                            << "Invitation";
  QTest::newRow("Solved, OK") << solved << "Info"
                              << "Invitation";
  QTest::newRow("Solved, hidden SI") << solved << "LblSI"
                                     << "Solved";
  QTest::newRow("Solved, hidden welcome picture") << solved << "Tobbo(1)"
                                                  << "Solved";
}

void TestDialogo::transitions() {
  QFETCH(int, from);
  QFETCH(QString, event);
  QFETCH(QString, to);
  Game game(exercise(std::vector<std::pair<int, int>>(7, {3, -3})));
  Contarelle& w = game.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  bringTo(w, State(from));
  // Checked before the event, so a failure to reach the starting state is not taken for a wrong
  // transition.
  QCOMPARE(stateOf(w), from == int(State::Invitation) ? QStringLiteral("Invitation")
                       : from == int(State::Running)  ? QStringLiteral("Running")
                                                      : QStringLiteral("Solved"));
  const QString before = w.Operazione.Caption();

  if (event == QStringLiteral("tick")) {
    // Calls the handler directly instead of waiting for the timer's 50 ms interval.
    w.Tempo_Timer();
  } else if (event == QStringLiteral("LblSI")) {
    click(w.LblSI);
  } else if (event == QStringLiteral("Info")) {
    click(w.Info);
  } else if (event.startsWith(QStringLiteral("Numero"))) {
    // The digit follows the seven characters of "Numero(", so "Numero(4)" gives 4; "Tobbo(" has
    // six, hence mid(6, 1) below.
    const std::int16_t index = std::int16_t(event.mid(7, 1).toInt());
    click(w.Numero(index));
    if (event.endsWith(QStringLiteral("Info"))) {
      QVERIFY(w.Info.Visible());
      click(w.Info);
    }
  } else {
    click(w.Tobbo(std::int16_t(event.mid(6, 1).toInt())));
  }
  QCOMPARE(stateOf(w), to);
  if (to == QStringLiteral("Solved") && from == int(State::Running)) {
    QCOMPARE(w.Operazione.Caption(), before + QStringLiteral(" = 56"));
  }
}

void TestDialogo::answerIsJudgedByIndexAlone() {
  Game game(exercise({{3, 3}, {-3, 3}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  click(w.LblSI);
  // Whatever a thought shows, only thought 1 is right.
  w.Numero(2).setCaption(QStringLiteral("56"));
  // The captions are set against the rule: the wrong thought shows the true product and the right
  // one shows 3.
  w.Numero(1).setCaption(QStringLiteral("3"));
  click(w.Numero(2));
  QCOMPARE(w.Info.Caption(), QStringLiteral("NO"));
  QVERIFY(!w.risolto());
  click(w.Numero(1));
  QVERIFY(w.risolto());
  // The result is copied from the caption of thought 1, not calculated. stateOf would reject this
  // sum, so the test asks risolto() instead.
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8 = 3"));
}

void TestDialogo::wholeExerciseTwice() {
  std::vector<float> first = exercise(std::vector<std::pair<int, int>>(7, {3, -3}));
  std::vector<float> second = {0.0f, 0.5f};  // 0 x 5
  // Seven groups of five draws after the two for the sum make 37 values for the second exercise.
  for (int i = 0; i < 7; ++i) {
    second.insert(second.end(), {0.5f, 0.5f, 0.035f, 0.5f, 0.5f});
  }
  first.insert(first.end(), second.begin(), second.end());
  Game game(first);
  Contarelle& w = game.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));

  click(w.LblSI);
  click(w.Numero(5));
  click(w.Numero(1));
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8 = 56"));
  QVERIFY(w.infoInCaduta());  // set by the right answer too, until the next start
  click(w.Info);
  QCOMPARE(stateOf(w), QStringLiteral("Invitation"));
  QVERIFY(w.risolto());
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8 = 56"));  // kept while hidden

  // The second start goes through the welcome picture, where the first used SI.
  click(w.Tobbo(1));
  QCOMPARE(stateOf(w), QStringLiteral("Running"));
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("0 x 5"));
  QVERIFY(!w.infoInCaduta());
  QVERIFY(!w.Info.Visible());
  click(w.Numero(1));
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("0 x 5 = 0"));
  // Both starts together used up exactly the scripted draws, so clicks and answers in between took
  // none.
  QCOMPARE(game.random->drawn(), first.size());
}

void TestDialogo::noTimerOutsideAnExercise() {
  Game game(exercise(std::vector<std::pair<int, int>>(7, {3, -3})));
  Contarelle& w = game.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QWidget* form = w.form().widget();
  // No timer starts while the invitation shows, however long it is looked at.
  QVERIFY(!QTest::qWaitFor([&] { return timersOf(form) != 0; }, 50));
  click(w.LblSI);
  // Finding one timer here also proves that the count can see it, which gives the zeros before and
  // after their meaning.
  QCOMPARE(timersOf(form), 1);
  click(w.Numero(1));
  QCOMPARE(timersOf(form), 0);
  click(w.Tobbo(0));
  QCOMPARE(timersOf(form), 0);
}

QTEST_MAIN(TestDialogo)
#include "tst_dialogo.moc"
