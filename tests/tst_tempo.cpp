#include <QTest>
#include <cmath>

#include "tests/gamefixture.h"

class TestTempo : public QObject {
  Q_OBJECT

 private slots:
  void oneTick_data();
  void oneTick();
  void thoughtBeyondAShrunkenAreaOscillatesUntilItGrows();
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
  const float below5895 = std::nextafter(5895.0f, 0.0f);
  QTest::newRow("free flight") << 5895.f << 3255.f << 1000.f << 1000.f << 600.f << 360.f << 30
                               << -40 << 30.0 << -40.0 << 1030.f << 960.f;
  QTest::newRow("Left 0 turns") << 5895.f << 3255.f << 0.f << 1000.f << 600.f << 360.f << -20 << 10
                                << 20.0 << 10.0 << 20.f << 1010.f;
  QTest::newRow("Top 0 turns") << 5895.f << 3255.f << 1000.f << 0.f << 600.f << 360.f << 5 << -10
                               << 5.0 << 10.0 << 1005.f << 10.f;
  QTest::newRow("right edge exactly on Area.Width")
      << 5895.f << 3255.f << 5295.f << 1000.f << 600.f << 360.f << 30 << 0 << -30.0 << 0.0 << 5265.f
      << 1000.f;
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
  w.Nmax = SettingValue(std::int16_t(2));
  w.Avvio();
  w.Area.setWidth(areaWidth);
  w.Area.setHeight(areaHeight);
  tk::Label& t = w.Numero(1);
  t.setLeft(left);
  t.setTop(top);
  t.setWidth(width);
  t.setHeight(height);
  QCOMPARE(w.velX()[1], double(vx));
  QCOMPARE(w.velY()[1], double(vy));

  w.Tempo_Timer();
  QCOMPARE(w.velX()[1], newVx);
  QCOMPARE(w.velY()[1], newVy);
  QCOMPARE(t.Left(), newLeft);
  QCOMPARE(t.Top(), newTop);
}

void TestTempo::thoughtBeyondAShrunkenAreaOscillatesUntilItGrows() {
  Game game(exercise({{30, 0}, {0, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.Avvio();
  tk::Label& t = w.Numero(1);
  t.setLeft(3100);
  t.setWidth(600);
  w.Area.setWidth(3000);
  QList<float> lefts;
  for (int tick = 0; tick < 4; ++tick) {
    w.Tempo_Timer();
    lefts << t.Left();
  }
  QCOMPARE(lefts, QList<float>({3070, 3100, 3070, 3100}));
  w.Area.setWidth(6000);
  lefts.clear();
  for (int tick = 0; tick < 3; ++tick) {
    w.Tempo_Timer();
    lefts << t.Left();
  }
  QCOMPARE(lefts, QList<float>({3130, 3160, 3190}));
}

void TestTempo::everyThoughtMovesInOrder() {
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
  QTest::newRow("4560 high: the 27th tick") << 4560.f << 27;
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
  QCOMPARE(w.Numero(2).Left() - w.Numero(3).Left(), 40.0f * 38);
}

void TestTempo::rightAnswerDuringAFallShowsOk() {
  Game game(exercise({{10, 10}, {0, 0}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(2));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.Avvio();
  click(w.Numero(2));
  QTRY_VERIFY(w.Info.Top() >= w.Area.Top() + 450);  // the timer lets it fall
  QVERIFY(w.Info.Visible());

  click(w.Numero(1));
  QVERIFY(!w.Tempo.Enabled());
  QCOMPARE(w.Info.Caption(), QStringLiteral("OK"));
  const float top = float(double(w.Tobbo(0).Top()) + double(w.Tobbo(0).Height()) / 2);
  QCOMPARE(w.Info.Top(), top);
  QCOMPARE(w.Info.Left(), w.Tobbo(0).Left() + w.Tobbo(0).Width());
  QVERIFY(w.Info.Visible());
  QVERIFY(w.infoInCaduta());
  QTest::qWait(120);  // no tick moves the "OK"
  QCOMPARE(w.Info.Top(), top);
  QVERIFY(w.Info.Visible());
}

QTEST_MAIN(TestTempo)
#include "tst_tempo.moc"
