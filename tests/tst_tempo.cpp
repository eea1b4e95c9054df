// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "tests/gamefixture.h"

// Drives Tempo_Timer, the handler behind one step of an exercise, and checks how thoughts move and
// how the "NO" or "OK" in Info behaves. A test builds a Game from a scripted exercise, sets Nmax,
// calls Avvio and then mostly calls Tempo_Timer itself, so that an outcome can be tied to an exact
// tick count. Tests that show the window and count ticks also switch the Tempo timer off, because
// waiting runs the event loop and would let extra ticks in. Positions are read back from the
// labels and speeds from velX and velY, both indexed from 1.
class TestTempo : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs a slot named with _data first and then calls the slot of the same name once per
  // row, so the column names and types there must match the QFETCH lines in the test.
  void oneTick_data();
  void oneTick();
  void thoughtBeyondAnEdgeTurnsInward_data();
  void thoughtBeyondAnEdgeTurnsInward();
  void windowShrunkDuringAnExercise();
  void flightInsideTheAreaIsAsItWas_data();
  void flightInsideTheAreaIsAsItWas();
  void everyThoughtMovesInOrder();
  void fallingNoIsHiddenOnTheKthTick_data();
  void fallingNoIsHiddenOnTheKthTick();
  void hiddenInfoBelowTheLimitIsOnlyMovedUp();
  void wrongAnswersRestartTheFall();
  void rightAnswerDuringAFallShowsOk();
};

void TestTempo::oneTick_data() {
  QTest::addColumn<float>("areaWidth");
  QTest::addColumn<float>("areaHeight");
  QTest::addColumn<float>("left");
  QTest::addColumn<float>("top");
  QTest::addColumn<float>("width");
  QTest::addColumn<float>("height");
  QTest::addColumn<int>("vx");
  QTest::addColumn<int>("vy");
  QTest::addColumn<double>("newVx");
  QTest::addColumn<double>("newVy");
  QTest::addColumn<float>("newLeft");
  QTest::addColumn<float>("newTop");
  // The nearest float below 5895, about 5894.9995. Adding a width of 0.0003 gives about 5894.9998,
  // which lies closer to 5895 than to its neighbour and so rounds up to the edge.
  const float below5895 = std::nextafter(5895.0f, 0.0f);
  // The turn is decided from the position before the move, and the move then uses the new
  // velocity. A thought at Left 0 with speed -20 therefore ends at 20, not at -20.
  QTest::newRow("free flight") << 5895.f << 3255.f << 1000.f << 1000.f << 600.f << 360.f << 30
                               << -40 << 30.0 << -40.0 << 1030.f << 960.f;
  QTest::newRow("Left 0 turns") << 5895.f << 3255.f << 0.f << 1000.f << 600.f << 360.f << -20 << 10
                                << 20.0 << 10.0 << 20.f << 1010.f;
  QTest::newRow("Top 0 turns") << 5895.f << 3255.f << 1000.f << 0.f << 600.f << 360.f << 5 << -10
                               << 5.0 << 10.0 << 1005.f << 10.f;
  QTest::newRow("right edge exactly on Area.Width")
      << 5895.f << 3255.f << 5295.f << 1000.f << 600.f << 360.f << 30 << 0 << -30.0 << 0.0 << 5265.f
      << 1000.f;
  // The right edge stands at 5894.5, short of 5895, so the speed is kept and the thought ends with
  // its edge at 5924.5. Overshooting by less than one step is expected; the turn follows on the
  // next tick.
  QTest::newRow("right edge just inside goes past")
      << 5895.f << 3255.f << 5294.5f << 1000.f << 600.f << 360.f << 30 << 0 << 30.0 << 0.0
      << 5324.5f << 1000.f;
  QTest::newRow("bottom edge exactly on Area.Height")
      << 5895.f << 3255.f << 1000.f << 2895.f << 600.f << 360.f << 0 << 25 << 0.0 << -25.0 << 1000.f
      << 2870.f;
  // The right sum rounded to single precision reaches the edge, though in
  // double precision it stays below it.
  QTest::newRow("right sum in single precision")
      << 5895.f << 3255.f << below5895 << 1000.f << 0.0003f << 360.f << 30 << 0 << -30.0 << 0.0
      << float(double(below5895) - 30) << 1000.f;
  // Both edges of the axis are met at once: 0 + 600 reaches 500 and Left is 0. The speed goes from
  // 30 to -30 and back to 30, so the thought moves on as if no edge were there.
  QTest::newRow("wider than the area: reversed twice")
      << 500.f << 3255.f << 0.f << 1000.f << 600.f << 360.f << 30 << 0 << 30.0 << 0.0 << 30.f
      << 1000.f;
  QTest::newRow("taller than the area: reversed twice")
      << 5895.f << 300.f << 1000.f << 0.f << 600.f << 360.f << 0 << -10 << 0.0 << -10.0 << 1000.f
      << -10.f;
  QTest::newRow("zero velocity in a corner stays zero")
      << 5895.f << 3255.f << 0.f << 0.f << 600.f << 360.f << 0 << 0 << 0.0 << 0.0 << 0.f << 0.f;
}

void TestTempo::oneTick() {
  QFETCH(float, areaWidth);
  QFETCH(float, areaHeight);
  QFETCH(float, left);
  QFETCH(float, top);
  QFETCH(float, width);
  QFETCH(float, height);
  QFETCH(int, vx);
  QFETCH(int, vy);
  QFETCH(double, newVx);
  QFETCH(double, newVy);
  QFETCH(float, newLeft);
  QFETCH(float, newTop);
  Game game(exercise({{vx, vy}, {0, 0}}));
  Contarelle& w = game.window;
  // Nmax matches the number of velocity pairs given to exercise; the second thought stands still
  // and only fills the count.
  w.Nmax = SettingValue(std::int16_t(2));
  w.Avvio();
  // Area and thought are given their sizes and places after Avvio, so the row's values replace
  // whatever Avvio set up.
  w.Area.setWidth(areaWidth);
  w.Area.setHeight(areaHeight);
  tk::Label& t = w.Numero(1);
  t.setLeft(left);
  t.setTop(top);
  t.setWidth(width);
  t.setHeight(height);
  // Confirms that the script really produced the row's velocities, so that a later mismatch can be
  // blamed on the tick.
  QCOMPARE(w.velX()[1], double(vx));
  QCOMPARE(w.velY()[1], double(vy));

  w.Tempo_Timer();
  // QCOMPARE allows floats and doubles a small relative difference, so in the single precision row
  // it is the sign of the velocity that shows whether the edge was noticed.
  QCOMPARE(w.velX()[1], newVx);
  QCOMPARE(w.velY()[1], newVy);
  QCOMPARE(t.Left(), newLeft);
  QCOMPARE(t.Top(), newTop);
}

void TestTempo::thoughtBeyondAnEdgeTurnsInward_data() {
  QTest::addColumn<float>("left");
  QTest::addColumn<float>("top");
  QTest::addColumn<int>("vx");
  QTest::addColumn<int>("vy");
  QTest::addColumn<int>("ticks");  // until the whole thought is inside
  // A play area of 3000 x 2000, a thought of 600 x 360. One wholly past the
  // right or bottom edge by at least its step, where a smaller play area
  // leaves it, is set on that edge; one partly past an edge, or past by less
  // than its step, comes back at its own speed.
  QTest::newRow("wholly past the right edge, heading out") << 3100.f << 1000.f << 30 << 0 << 1;
  QTest::newRow("wholly past the right edge, heading in") << 3100.f << 1000.f << -30 << 0 << 1;
  QTest::newRow("far past the right edge, slowly in") << 90000.f << 1000.f << -1 << 3 << 1;
  // It is 20 past the edge, less than its step of 50, so it flies back: the far edge at 3620 has
  // 620 to cover, 12.4 steps, hence 13 ticks.
  QTest::newRow("just past the right edge, fast") << 3020.f << 1000.f << 50 << 0 << 13;
  QTest::newRow("wholly past the bottom edge, heading out") << 1000.f << 2500.f << 0 << 25 << 1;
  QTest::newRow("wholly past the bottom edge, heading in") << 1000.f << 2500.f << 0 << -25 << 1;
  // Plain reversal at the edge would fail here: with the far edge at 3300 the speed would flip on
  // each tick and the thought would swing between 2700 and 2670. Turned inward once, it covers the
  // 300 in 10 ticks.
  QTest::newRow("partly past the right edge, heading out") << 2700.f << 1000.f << 30 << 0 << 10;
  QTest::newRow("partly past the bottom edge, heading in") << 1000.f << 1900.f << 0 << -25 << 11;
  QTest::newRow("past the left edge, heading out") << -700.f << 1000.f << -20 << 0 << 35;
  QTest::newRow("past the left edge, heading in") << -700.f << 1000.f << 20 << 0 << 35;
  QTest::newRow("past the top edge, heading out") << 1000.f << -400.f << 0 << -10 << 40;
  QTest::newRow("past the top edge, heading in") << 1000.f << -400.f << 0 << 10 << 40;
  // The slower axis decides: 500 to cover at 7 takes 72 ticks, while 260 at 9 takes only 29.
  QTest::newRow("past the right and bottom edges") << 2900.f << 1900.f << 7 << -9 << 72;
  QTest::newRow("still, past the right edge: set on it") << 3100.f << 1000.f << 0 << 0 << 1;
  QTest::newRow("still, past the bottom edge: set on it") << 1000.f << 2500.f << 0 << 0 << 1;
}

void TestTempo::thoughtBeyondAnEdgeTurnsInward() {
  QFETCH(float, left);
  QFETCH(float, top);
  QFETCH(int, vx);
  QFETCH(int, vy);
  QFETCH(int, ticks);
  Game game(exercise({{vx, vy}, {0, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.Avvio();
  w.Area.setWidth(3000);
  w.Area.setHeight(2000);
  tk::Label& t = w.Numero(1);
  t.setLeft(left);
  t.setTop(top);
  t.setWidth(600);
  t.setHeight(360);
  // Captures the label by reference, so each call reads its current place. Touching an edge counts
  // as inside.
  auto inside = [&] {
    return t.Left() >= 0 && t.Left() + 600 <= 3000 && t.Top() >= 0 && t.Top() + 360 <= 2000;
  };
  // Checking the ticks before the last as well makes the count exact: coming back too early fails
  // just as coming back too late does.
  for (int tick = 1; tick < ticks; ++tick) {
    w.Tempo_Timer();
    QVERIFY2(!inside(), qPrintable(QStringLiteral("inside already at tick %1").arg(tick)));
  }
  w.Tempo_Timer();
  QVERIFY2(inside(), qPrintable(QStringLiteral("at %1, %2").arg(t.Left()).arg(t.Top())));
  // It came back at its own speed, and flies on inside.
  QCOMPARE(std::abs(w.velX()[1]), double(std::abs(vx)));
  QCOMPARE(std::abs(w.velY()[1]), double(std::abs(vy)));
  // Being inside once is not enough; a wrong direction after the return would carry the thought
  // out again. A bounce may overshoot by one step, hence the margin of one speed on each side.
  for (int tick = 0; tick < 400; ++tick) {
    w.Tempo_Timer();
    QVERIFY(t.Left() >= -std::abs(vx) && t.Left() + 600 <= 3000 + std::abs(vx));
    QVERIFY(t.Top() >= -std::abs(vy) && t.Top() + 360 <= 2000 + std::abs(vy));
  }
}

void TestTempo::windowShrunkDuringAnExercise() {
  // The pairs mix directions, single axes and a slow thought, and the last one stands still, which
  // no speed of its own could bring back.
  const std::vector<std::pair<int, int>> velocities = {{37, 21}, {-44, 12}, {5, 49}, {0, 30},
                                                       {49, 0},  {-3, -2},  {0, 0}};
  Game game(exercise(velocities));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(velocities.size()));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.form().setOuterSize(24000, 15000);
  // The resize reaches the play area through the event loop, so the test waits for the new width,
  // 13200 here and 4950 after shrinking, before relying on it.
  QTRY_COMPARE(w.Area.Width(), float(24000 * 0.55));
  w.Avvio();
  w.Tempo.setEnabled(false);  // the test gives the ticks itself
  for (int tick = 0; tick < 90; ++tick) {
    w.Tempo_Timer();
  }
  w.form().setOuterSize(9000, 7500);
  QTRY_COMPARE(w.Area.Width(), float(9000 * 0.55));
  const float right = w.Area.Width();
  const float bottom = w.Area.Height();

  // The ticks each thought needs, at its own speed, to bring its far edges
  // back within the area; one for a thought that stands still.
  const int count = int(velocities.size());
  // One slot more than there are thoughts, so that the index is the thought's own number; slot 0
  // stays unused.
  std::vector<int> needed(std::size_t(count) + 1, 0);
  int outside = 0;
  for (std::int16_t i = 1; i <= count; ++i) {
    const tk::Label& t = w.Numero(i);
    // Distance past the limit divided by the speed, rounded up: 260 at 25 gives 10.4, so 11 ticks.
    // A zero speed is handled apart to avoid dividing by it.
    auto along = [](double far, double limit, double speed) {
      if (far <= limit) {
        return 0;
      }
      return speed == 0 ? 1 : int(std::ceil((far - limit) / std::abs(speed)));
    };
    const int across = along(double(t.Left()) + t.Width(), right, w.velX()[i]);
    const int down = along(double(t.Top()) + t.Height(), bottom, w.velY()[i]);
    needed[i] = std::max(across, down);
    outside += needed[i] > 0 ? 1 : 0;
  }
  // Guards the test itself: if the smaller window left the thoughts inside, the checks below would
  // pass without testing any return.
  QVERIFY2(outside >= 4, "the smaller window should leave most thoughts outside");

  std::vector<bool> back(std::size_t(count) + 1, false);
  // The 100 extra ticks keep even the slowest thought under watch after its return.
  const int last = *std::max_element(needed.begin(), needed.end()) + 100;
  for (int tick = 1; tick <= last; ++tick) {
    w.Tempo_Timer();
    for (std::int16_t i = 1; i <= count; ++i) {
      const tk::Label& t = w.Numero(i);
      const bool inside = t.Left() >= 0 && t.Left() + t.Width() <= right && t.Top() >= 0 &&
                          t.Top() + t.Height() <= bottom;
      if (inside) {
        back[i] = true;
      }
      // The count is a latest moment, so an earlier return passes too. Thoughts that needed 0
      // never match, since ticks start at 1; the loop at the end covers them.
      if (tick == needed[i]) {
        QVERIFY2(back[i], qPrintable(w.Numero.elementName(i) + QStringLiteral(" still outside")));
      }
      // Once set, back stays set, so a thought that drifts out again is caught by the bounds
      // below.
      if (back[i]) {
        // From then on no more than the one step past an edge of a bounce.
        QVERIFY(t.Left() >= -std::abs(w.velX()[i]));
        QVERIFY(t.Left() + t.Width() <= right + std::abs(w.velX()[i]));
        QVERIFY(t.Top() >= -std::abs(w.velY()[i]));
        QVERIFY(t.Top() + t.Height() <= bottom + std::abs(w.velY()[i]));
      }
    }
  }
  for (std::int16_t i = 1; i <= count; ++i) {
    const tk::Label& t = w.Numero(i);
    QVERIFY2(back[i], qPrintable(QStringLiteral("%1 at %2, %3, %4 x %5 in %6 x %7")
                                     .arg(w.Numero.elementName(i))
                                     .arg(t.Left())
                                     .arg(t.Top())
                                     .arg(t.Width())
                                     .arg(t.Height())
                                     .arg(right)
                                     .arg(bottom)));
  }
}

namespace {
// The four edge tests as the tick has always made them, for a thought that
// stays in a play area of one size.
struct Flight {
  // Places are floats like the label's, speeds are doubles. Keeping the same types matters, since
  // the test compares the results exactly.
  float left, top, width, height;
  double vx, vy;
  void tick(float right, float bottom) {
    // The sum is made in double and then narrowed to float before the comparison, so a sum just
    // under the edge can round up to it and cause a turn.
    if (float(double(left) + width) >= right) {
      vx = -vx;
    }
    if (float(double(top) + height) >= bottom) {
      vy = -vy;
    }
    // Tested apart from the right edge, not as an else: a thought touching both is reversed twice
    // and keeps its direction.
    if (left <= 0) {
      vx = -vx;
    }
    if (top <= 0) {
      vy = -vy;
    }
    left = float(double(left) + vx);
    top = float(double(top) + vy);
  }
};
}  // namespace

void TestTempo::flightInsideTheAreaIsAsItWas_data() {
  QTest::addColumn<int>("speed");
  QTest::addColumn<float>("areaWidth");
  QTest::addColumn<float>("areaHeight");
  QTest::newRow("speed 100, design size") << 100 << 5895.f << 3255.f;
  QTest::newRow("speed 15, halves, design size") << 15 << 5895.f << 3255.f;
  QTest::newRow("speed 900, odd sizes") << 900 << 12345.67f << 5432.1f;
  QTest::newRow("speed 100, narrower than some thoughts") << 100 << 500.f << 3255.f;
}

void TestTempo::flightInsideTheAreaIsAsItWas() {
  QFETCH(int, speed);
  QFETCH(float, areaWidth);
  QFETCH(float, areaHeight);
  constexpr int kThoughts = 99;
  // The fixed seed gives the same draws in each run, so a failure can be repeated.
  QRandomGenerator draws(20261222);
  // Two leading values and then five per thought, three of them random: 497 in all for 99
  // thoughts.
  std::vector<float> script = {0.65f, 0.75f};
  for (int i = 0; i < kThoughts; ++i) {
    script.insert(script.end(), {float(draws.generateDouble()), float(draws.generateDouble()),
                                 0.035f, float(draws.generateDouble()), 0.5f});
  }
  Game game(script);
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(kThoughts));
  w.Vel = SettingValue(std::int16_t(speed));
  // Here the area gets its size before Avvio and keeps it, which is the only case Flight models.
  w.Area.setWidth(areaWidth);
  w.Area.setHeight(areaHeight);
  w.Avvio();
  std::vector<Flight> flights;
  for (std::int16_t i = 1; i <= kThoughts; ++i) {
    const tk::Label& t = w.Numero(i);
    // The model starts from what Avvio produced, so only the ticks are compared, not the placing
    // of the thoughts.
    flights.push_back({t.Left(), t.Top(), t.Width(), t.Height(), w.velX()[i], w.velY()[i]});
  }
  for (int tick = 1; tick <= 3000; ++tick) {
    w.Tempo_Timer();
    for (std::int16_t i = 1; i <= kThoughts; ++i) {
      Flight& f = flights[std::size_t(i - 1)];
      f.tick(areaWidth, areaHeight);
      const tk::Label& t = w.Numero(i);
      // Compared with != rather than QCOMPARE, whose tolerance would hide a rounding difference
      // that could later shift a turn by a tick.
      if (t.Left() != f.left || t.Top() != f.top || w.velX()[i] != f.vx || w.velY()[i] != f.vy) {
        QFAIL(qPrintable(QStringLiteral("%1 at tick %2: %3, %4 against %5, %6")
                             .arg(w.Numero.elementName(i))
                             .arg(tick)
                             .arg(t.Left())
                             .arg(t.Top())
                             .arg(f.left)
                             .arg(f.top)));
      }
    }
  }
}

void TestTempo::everyThoughtMovesInOrder() {
  // The three velocities differ on both axes, so a speed applied to the wrong thought would show.
  // After two ticks the second one must have moved by -6 and 8.
  Game game(exercise({{1, 2}, {-3, 4}, {5, -6}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(3));
  w.Avvio();
  QList<QPointF> before;
  for (std::int16_t i = 1; i <= 3; ++i) {
    before << QPointF(w.Numero(i).Left(), w.Numero(i).Top());
  }
  w.Tempo_Timer();
  w.Tempo_Timer();
  const QPointF steps[] = {{1, 2}, {-3, 4}, {5, -6}};
  for (std::int16_t i = 1; i <= 3; ++i) {
    QCOMPARE(QPointF(w.Numero(i).Left(), w.Numero(i).Top()), before[i - 1] + 2 * steps[i - 1]);
  }
}

void TestTempo::fallingNoIsHiddenOnTheKthTick_data() {
  QTest::addColumn<float>("areaHeight");
  QTest::addColumn<int>("ticks");
  // Info is 540 high and falls 150 a tick, so it has 4560 - 540 = 4020 to go. That is 26.8 steps,
  // and the 27th reaches the limit.
  QTest::newRow("4560 high: the 27th tick") << 4560.f << 27;
  // Reaching the limit exactly already ends the fall: 690 - 540 = 150 is one step. At 691 the
  // first step ends one short, so a second is needed.
  QTest::newRow("one step exactly: the first") << 690.f << 1;
  QTest::newRow("less than a step: the first") << 600.f << 1;
  QTest::newRow("a twip more than a step: the second") << 691.f << 2;
}

void TestTempo::fallingNoIsHiddenOnTheKthTick() {
  QFETCH(float, areaHeight);
  QFETCH(int, ticks);
  Game game(exercise({{0, 0}, {0, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.Avvio();
  w.Tempo.setEnabled(false);  // the test gives the ticks itself
  w.Area.setHeight(areaHeight);

  // The second thought is a wrong answer, which puts "NO" at the top of the play area and starts
  // the fall.
  click(w.Numero(2));
  QVERIFY(w.infoInCaduta());
  QCOMPARE(w.Info.Caption(), QStringLiteral("NO"));
  QCOMPARE(w.Info.Height(), 540.0f);
  QCOMPARE(w.Info.Top(), w.Area.Top());
  for (int tick = 1; tick < ticks; ++tick) {
    w.Tempo_Timer();
    QVERIFY(w.Info.Visible());
    QCOMPARE(w.Info.Top(), float(w.Area.Top() + 150.0 * tick));
    QCOMPARE(w.Info.Left(), w.Tobbo(0).Left() + w.Tobbo(0).Width());
  }
  // The step that would reach the limit is never shown: Info is hidden and returns to the top,
  // ready for the next fall.
  w.Tempo_Timer();
  QVERIFY(!w.Info.Visible());
  QCOMPARE(w.Info.Top(), w.Area.Top());
  QVERIFY(!w.infoInCaduta());
}

void TestTempo::hiddenInfoBelowTheLimitIsOnlyMovedUp() {
  Game game(exercise({{0, 0}, {0, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.Avvio();
  // Info still stands at 7560, below 3840 + 3255 - 540.
  QCOMPARE(w.Info.Top(), 7560.0f);
  // With no fall under way, the tick still applies the limit to Info: 7560 lies past 6555, so it
  // goes to the top of the area. Left keeps its 6000, whereas a fall would align it with the
  // mascot.
  w.Tempo_Timer();
  QCOMPARE(w.Info.Top(), w.Area.Top());
  QCOMPARE(w.Info.Left(), 6000.0f);
  QVERIFY(!w.Info.Visible());
  QVERIFY(!w.infoInCaduta());
}

void TestTempo::wrongAnswersRestartTheFall() {
  Game game(exercise({{0, 0}, {20, 0}, {-20, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(3));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.Avvio();
  w.Tempo.setEnabled(false);
  w.Area.setHeight(4560);
  const float start = w.Area.Top();

  click(w.Numero(2));
  for (int tick = 0; tick < 10; ++tick) {
    w.Tempo_Timer();
  }
  QCOMPARE(w.Info.Top(), start + 1500);
  // The fall follows the mascot's right edge, wherever it now stands.
  w.Tobbo(0).setLeft(300);
  w.Tempo_Timer();
  QCOMPARE(w.Info.Left(), 300 + w.Tobbo(0).Width());

  // Info has fallen 11 steps by now; the second wrong answer sends it back to the top and the
  // count of 27 begins afresh.
  click(w.Numero(3));
  QCOMPARE(w.Info.Top(), start);
  QVERIFY(w.Info.Visible());
  for (int tick = 1; tick < 27; ++tick) {
    w.Tempo_Timer();
  }
  QVERIFY(w.Info.Visible());
  w.Tempo_Timer();
  QVERIFY(!w.Info.Visible());
  // The clicked thoughts fly on.
  QVERIFY(w.Numero(2).Visible());
  QVERIFY(w.Numero(3).Visible());
  // The speeds of 20 and -20 part the two by 40 a tick, and 10 + 1 + 26 + 1 = 38 ticks have run. A
  // click that stopped or moved a thought would break the sum.
  QCOMPARE(w.Numero(2).Left() - w.Numero(3).Left(), 40.0f * 38);
}

void TestTempo::rightAnswerDuringAFallShowsOk() {
  Game game(exercise({{10, 10}, {0, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  // Tempo is left running here, unlike in the other tests with a shown window, because the right
  // answer has to stop it.
  w.Avvio();
  click(w.Numero(2));
  // At least three steps of 150. The timer may have gone further by the time of the check, so no
  // exact place can be asked for.
  QTRY_VERIFY(w.Info.Top() >= w.Area.Top() + 450);  // the timer lets it fall
  QVERIFY(w.Info.Visible());

  click(w.Numero(1));
  QVERIFY(!w.Tempo.Enabled());
  QCOMPARE(w.Info.Caption(), QStringLiteral("OK"));
  // Halved in double and narrowed once at the end, to give the float that Info is expected to
  // hold.
  const float top = float(double(w.Tobbo(0).Top()) + double(w.Tobbo(0).Height()) / 2);
  QCOMPARE(w.Info.Top(), top);
  QCOMPARE(w.Info.Left(), w.Tobbo(0).Left() + w.Tobbo(0).Width());
  QVERIFY(w.Info.Visible());
  // The flag stays set beside a resting "OK": what holds Info still is the stopped timer, so the
  // flag alone does not mean that it is moving.
  QVERIFY(w.infoInCaduta());
  QTest::qWait(120);  // no tick moves the "OK": the span holds two ticks and more
  QCOMPARE(w.Info.Top(), top);
  QVERIFY(w.Info.Visible());
}

QTEST_MAIN(TestTempo)
#include "tst_tempo.moc"
