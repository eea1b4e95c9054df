// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <algorithm>

#include "game/copertura.h"
#include "tests/gamefixture.h"
#include "toolkit/surface.h"

namespace {
// The draw that gives a thought the number n (the other thoughts' first draw).
float forNumber(int n) {
  return float((n + 0.5) / 100);
}

// The draw that gives the font size in points, 14 to 28.
float forPoints(int points) {
  return float((points - 14 + 0.5) / 15);
}

struct Thought {
  int vx, vy, number, points;
};

// An exercise 7 x 8 = 56; thought 1 shows 56, the others their number.
std::vector<float> exerciseOf(const std::vector<Thought>& thoughts) {
  std::vector<float> script = {0.65f, 0.75f};
  for (const Thought& t : thoughts) {
    script.insert(script.end(), {forVelocity(t.vx), forVelocity(t.vy), forNumber(t.number),
                                 forPoints(t.points), 0.5f});
  }
  return script;
}

// The drawn control that takes a click at the centre of a thought.
tk::Drawable* onTopAtCentreOf(Contarelle& w, std::int16_t index) {
  tk::Surface* area = w.Area.inside();
  return area->topmostAt(w.Numero(index).geometry().center()).control;
}

std::vector<tk::Drawable*> drawnInArea(Contarelle& w) {
  return w.Area.inside()->drawnControls();
}
}  // namespace

class TestCopertura : public QObject {
  Q_OBJECT

 private slots:
  void hidden_data();
  void hidden();
  void hiddenThoughtComesToTheFront_data();
  void hiddenThoughtComesToTheFront();
  void stillThoughtsOfOneSizeTakeTurns();
  void thoughtsThatSpreadKeepTheirStacking();
};

void TestCopertura::hidden_data() {
  QTest::addColumn<QList<QRectF>>("over");
  QTest::addColumn<bool>("hidden");
  // The thought: 1000 x 400 twips at 0, 0; its rim is 60 twips.
  QTest::newRow("nothing over it") << QList<QRectF>{} << false;
  QTest::newRow("one box over all of it") << QList<QRectF>{{-10, -10, 1100, 500}} << true;
  QTest::newRow("one box over all but the rim") << QList<QRectF>{{60, 60, 880, 280}} << true;
  QTest::newRow("a twip more of the rim shows") << QList<QRectF>{{61, 60, 879, 280}} << false;
  QTest::newRow("one box over half") << QList<QRectF>{{0, 0, 500, 400}} << false;
  QTest::newRow("two halves that meet")
      << QList<QRectF>{{0, 0, 500, 400}, {500, 0, 500, 400}} << true;
  QTest::newRow("two halves a twip apart")
      << QList<QRectF>{{0, 0, 500, 400}, {501, 0, 499, 400}} << false;
  QTest::newRow("an upper and a lower half")
      << QList<QRectF>{{0, 0, 1000, 200}, {0, 200, 1000, 200}} << true;
  QTest::newRow("three quarters: one corner shows")
      << QList<QRectF>{{0, 0, 500, 200}, {500, 0, 500, 200}, {0, 200, 500, 200}} << false;
  QTest::newRow("four quarters, overlapping") << QList<QRectF>{{0, 0, 600, 250},
                                                               {400, -50, 700, 250},
                                                               {-50, 150, 600, 300},
                                                               {450, 180, 600, 300}}
                                              << true;
  QTest::newRow("a box beside it") << QList<QRectF>{{1000, 0, 500, 400}} << false;
}

void TestCopertura::hidden() {
  QFETCH(QList<QRectF>, over);
  QFETCH(bool, hidden);
  std::vector<tk::Box> boxes;
  for (const QRectF& r : over) {
    boxes.push_back({float(r.x()), float(r.y()), float(r.width()), float(r.height())});
  }
  QCOMPARE(Copertura::hidden({0, 0, 1000, 400}, boxes), hidden);
  // A small thought keeps at least its middle half to be covered.
  QCOMPARE(Copertura::hidden({0, 0, 100, 100}, std::vector<tk::Box>{{25, 25, 50, 50}}), true);
  QCOMPARE(Copertura::hidden({0, 0, 100, 100}, std::vector<tk::Box>{{26, 25, 49, 50}}), false);
}

void TestCopertura::hiddenThoughtComesToTheFront_data() {
  QTest::addColumn<QList<QList<int>>>("thoughts");  // vx, vy, points of thoughts 1 to 3
  QTest::addColumn<int>("hidden");                  // the thought hidden by the one above it
  // The bigger of two thoughts that fly together hides the smaller.
  QTest::newRow("another thought draws the product's velocity")
      << QList<QList<int>>{{13, -7, 14}, {13, -7, 28}, {-40, 45, 14}} << 1;
  QTest::newRow("the product and another still at the centre")
      << QList<QList<int>>{{0, 0, 14}, {0, 0, 28}, {-40, 45, 14}} << 1;
  QTest::newRow("a wrong thought under another: the same rule")
      << QList<QList<int>>{{-40, 45, 28}, {-21, 30, 14}, {-21, 30, 28}} << 2;
}

void TestCopertura::hiddenThoughtComesToTheFront() {
  QFETCH(QList<QList<int>>, thoughts);
  QFETCH(int, hidden);
  std::vector<Thought> script;
  for (const QList<int>& t : thoughts) {
    script.push_back({t[0], t[1], 32, t[2]});
  }
  Game game(exerciseOf(script));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(3));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.Avvio();
  w.Tempo.setEnabled(false);  // the test gives the ticks itself
  const auto under = std::int16_t(hidden);
  const auto over = std::int16_t(hidden + 1);
  QVERIFY(onTopAtCentreOf(w, under) != &w.Numero(under));

  // Two seconds hidden (40 ticks) and it stays where it is; by three it is on top.
  int tick = 0;
  for (; tick < 40; ++tick) {
    w.Tempo_Timer();
    QVERIFY(onTopAtCentreOf(w, under) != &w.Numero(under));
  }
  QCOMPARE(onTopAtCentreOf(w, under), &w.Numero(over));
  while (tick < 60 && onTopAtCentreOf(w, under) != &w.Numero(under)) {
    w.Tempo_Timer();
    ++tick;
  }
  QCOMPARE(onTopAtCentreOf(w, under), &w.Numero(under));
  QCOMPARE(w.stacking().back(), under);
  QCOMPARE(drawnInArea(w).back(), &w.Numero(under));

  // A hand's click where the thought shows now: the product solves the exercise.
  QTest::mouseClick(place::windowOf(w.Numero(under)), Qt::LeftButton, {},
                    place::centreOf(w.Numero(under)));
  QCOMPARE(w.risolto(), under == 1);
  QCOMPARE(w.Info.Caption(), QLatin1String(under == 1 ? "OK" : "NO"));
}

void TestCopertura::stillThoughtsOfOneSizeTakeTurns() {
  Game game(exerciseOf({{0, 0, 3, 20}, {0, 0, 32, 20}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.Avvio();
  w.Tempo.setEnabled(false);
  QCOMPARE(w.Numero(1).Width(), w.Numero(2).Width());
  QCOMPARE(w.Numero(1).Height(), w.Numero(2).Height());
  QList<int> turns;  // the ticks at which the other one came on top
  tk::Drawable* top = onTopAtCentreOf(w, 1);
  for (int tick = 1; tick <= 300; ++tick) {
    w.Tempo_Timer();
    tk::Drawable* now = onTopAtCentreOf(w, 1);
    if (now != top) {
      turns << tick;
      top = now;
    }
  }
  QVERIFY2(turns.size() >= 5, qPrintable(QString::number(turns.size())));
  int previous = 0;
  for (const int turn : turns) {
    QVERIFY2(turn - previous > 40 && turn - previous <= 60,
             qPrintable(QStringLiteral("%1 after %2").arg(turn).arg(previous)));
    previous = turn;
  }
}

void TestCopertura::thoughtsThatSpreadKeepTheirStacking() {
  // Speeds that differ on both axes: thoughts cross, none rides with another.
  Game game(exerciseOf({{37, 21, 3, 14},
                        {-44, 12, 40, 28},
                        {9, 49, 7, 20},
                        {-20, -30, 99, 24},
                        {49, -3, 12, 17},
                        {-2, -45, 88, 26},
                        {27, 34, 5, 22}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(7));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.Avvio();
  w.Tempo.setEnabled(false);
  const std::vector<tk::Drawable*> drawn = drawnInArea(w);
  const std::vector<std::int16_t> stacking = w.stacking();
  QCOMPARE(stacking, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7}));
  int crossings = 0;
  for (int tick = 0; tick < 400; ++tick) {
    w.Tempo_Timer();
    for (std::int16_t i = 1; i <= 7; ++i) {
      for (std::int16_t j = std::int16_t(i + 1); j <= 7; ++j) {
        crossings += w.Numero(i).geometry().intersects(w.Numero(j).geometry()) ? 1 : 0;
      }
    }
  }
  QVERIFY2(crossings > 100, qPrintable(QString::number(crossings)));
  QCOMPARE(w.stacking(), stacking);
  QCOMPARE(drawnInArea(w), drawn);
}

QTEST_MAIN(TestCopertura)
#include "tst_copertura.moc"
