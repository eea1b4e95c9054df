// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QTest>
#include <cmath>

#include "tests/gamefixture.h"

// Drives Avvio, which starts an exercise, with scripted random draws, and checks the operation,
// the thoughts and the state it leaves. Each test lays out its script in the order the draws are
// taken: two operands, then one thought() block per thought. Game is built on that script,
// settings such as MaxTab, Nmax and Vel are changed before Avvio reads them, and the results are
// read back from the window. Comparing drawn() with the script's size catches draws left unused,
// while one draw too many throws. The metatype declaration lets a whole script travel as a QTest
// data column.
Q_DECLARE_METATYPE(std::vector<float>)

namespace {
// One thought: its velocity draws, the first draw of its number and any
// redraws, its font size and its colour.
void thought(std::vector<float>& script, float vx, float vy, std::vector<float> numbers, float size,
             float colour) {
  // The order of these pushes is the order of the draws. Swapping two of them keeps the script's
  // length right but hands, say, the font size's value to the colour.
  script.push_back(vx);
  script.push_back(vy);
  script.insert(script.end(), numbers.begin(), numbers.end());
  script.push_back(size);
  script.push_back(colour);
}

// The comma as decimal separator, for as long as a test needs it.
struct ItalianSettings {
  ItalianSettings() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
  // Runs also when a failed QCOMPARE returns early from the test, so the process-wide comma does
  // not leak into the tests after it.
  ~ItalianSettings() { QLocale::setDefault(QLocale::c()); }
};

float centredLeft(const Contarelle& window, const tk::Label& label) {
  // Subtracts in double and narrows to float once, at the end; the left edge keeps its fraction,
  // unlike the top, which is rounded.
  return float(double(window.Area.Width()) / 2 - double(label.Width()) / 2);
}
}  // namespace

class TestAvvio : public QObject {
  Q_OBJECT

 private slots:
  void firstExerciseWithTheDefaults();
  void thoughtsAreCentredTopHalfToEven();
  void leavesTheRunningState();
  void otherNumbers_data();
  void otherNumbers();
  void velocities_data();
  void velocities();
  void textNumberOfThoughts_data();
  void textNumberOfThoughts();
  void clickOnSIorWelcomePictureStarts_data();
  void clickOnSIorWelcomePictureStarts();
};

void TestAvvio::firstExerciseWithTheDefaults() {
  // An operand is the whole part of (MaxTab + 1) x draw. With MaxTab 10, 0.65 gives 7.15, so 7,
  // and 0.75 gives 8.25, so 8.
  std::vector<float> script = {0.65f, 0.75f};  // 7 x 8
  // The first thought shows the product, 56, yet a number is drawn for it as well: the 0.30 is
  // used up without being shown. Leaving it out would shift all the draws after it by one.
  thought(script, 0.80f, 0.10f, {0.30f}, 0.50f, 0.90f);
  // A wrong number is the whole part of MaxTab squared x draw: 100 x 0.425 is 42.5, so 42.
  thought(script, 0.00f, 0.99f, {0.425f}, 0.00f, 0.00f);
  thought(script, 0.505f, 0.495f, {0.561f, 0.123f}, 0.999f, 0.15f);  // 56 is redrawn
  thought(script, 0.25f, 0.75f, {0.075f}, 0.34f, 0.30f);
  thought(script, 0.60f, 0.40f, {0.999f}, 0.70f, 0.45f);
  thought(script, 0.33f, 0.66f, {0.00f}, 0.21f, 0.60f);
  thought(script, 0.905f, 0.905f, {0.50f}, 0.10f, 0.75f);
  Game game(script);
  Contarelle& w = game.window;
  w.Avvio();

  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8"));
  struct Expected {
    const char* caption;
    double vx, vy;
    float size;
    tk::OleColour colour;
  };
  // A velocity is the whole part of speed x draw, less half the speed: at 100, 0.495 gives 49 - 50
  // = -1. The font size is 14 plus the whole part of 15 x draw: 0.34 gives 14 + 5 = 19. The colour
  // is picked by the whole part of 7 x draw: 0.45 gives 3, the fourth of seven.
  const Expected expected[] = {
      {"56", 30, -40, 21, tk::rgb(128, 128, 0)}, {"42", -50, 49, 14, tk::rgb(0, 0, 0)},
      {"12", 0, -1, 28, tk::rgb(0, 0, 128)},     {"7", -25, 25, 19, tk::rgb(0, 128, 0)},
      {"99", 10, -10, 24, tk::rgb(0, 128, 128)}, {"0", -17, 16, 17, tk::rgb(128, 0, 0)},
      {"50", 40, 40, 15, tk::rgb(128, 0, 128)},
  };
  // Thoughts count from 1, so seven of them need eight places: index 0 of the velocities stays 0,
  // and Numero(0) is the template.
  QCOMPARE(w.velX().size(), std::size_t(8));
  QCOMPARE(w.velY().size(), std::size_t(8));
  QCOMPARE(w.Numero.count(), std::size_t(8));
  for (std::int16_t i = 1; i <= 7; ++i) {
    const Expected& e = expected[i - 1];
    const tk::Label& t = w.Numero(i);
    QCOMPARE(t.Caption(), QString::fromLatin1(e.caption));
    QCOMPARE(w.velX()[i], e.vx);
    QCOMPARE(w.velY()[i], e.vy);
    QCOMPARE(t.FontSize(), e.size);
    QCOMPARE(t.ForeColor(), e.colour);
    QVERIFY(t.FontBold());
    QVERIFY(t.Visible());
    QCOMPARE(t.name(), QStringLiteral("Numero(%1)").arg(i));
  }
  QCOMPARE(w.velX()[0], 0.0);
  QCOMPARE(game.random->drawn(), script.size());
  QCOMPARE(game.random->seeds.size(), std::size_t(1));
  // The seed is the time of day in seconds, and a day has 86400 of them; the clock is real, so
  // only the range can be checked.
  QVERIFY(game.random->seeds[0] >= 0 && game.random->seeds[0] < 86400);
}

void TestAvvio::thoughtsAreCentredTopHalfToEven() {
  std::vector<float> script = {0.5f, 0.5f};
  for (int i = 0; i < 7; ++i) {
    // Draws of 0, 1/7 up to 6/7 give the sizes 14, 16, 18, 20, 22, 24 and 26, hence labels of
    // different heights.
    thought(script, 0.5f, 0.5f, {0.1f}, i / 7.0f, 0.5f);  // seven font sizes
  }
  Game game(script);
  Contarelle& w = game.window;
  w.Area.setWidth(5895.5f);
  // An odd height makes the tie possible: a label 600 high gives 1627.5 - 300 = 1327.5, which must
  // become 1328, the even neighbour.
  w.Area.setHeight(3255);
  w.Avvio();
  bool sawTie = false;
  for (std::int16_t i = 1; i <= 7; ++i) {
    const tk::Label& t = w.Numero(i);
    QCOMPARE(t.Left(), centredLeft(w, t));
    const double exact = 3255.0 / 2 - double(t.Height()) / 2;
    // nearbyint follows the current rounding mode, by default half to even; std::round would take
    // halves away from zero.
    QCOMPARE(double(t.Top()), std::nearbyint(exact));
    if (exact - std::floor(exact) == 0.5) {
      sawTie = true;
      QCOMPARE(std::fmod(double(t.Top()), 2.0), 0.0);
    }
  }
  // Label heights depend on the font in use. Without this check the test could pass with no tie
  // met, and the rounding rule would go untested.
  QVERIFY2(sawTie, "no thought's height gave a top halfway between two integers");
}

void TestAvvio::leavesTheRunningState() {
  std::vector<float> script = {0.1f, 0.2f};
  for (int i = 0; i < 7; ++i) {
    thought(script, 0.5f, 0.5f, {0.5f}, 0.5f, 0.5f);
  }
  Game game(script);
  Contarelle& w = game.window;
  // Read before Avvio, to show below that starting leaves the label where it stood.
  const float operazioneLeft = w.Operazione.Left();
  const float operazioneTop = w.Operazione.Top();
  w.Avvio();

  QVERIFY(w.Tobbo(0).Visible());
  QVERIFY(w.Operazione.Visible());
  for (tk::Control* hidden : std::initializer_list<tk::Control*>{&w.Tobbo(1), &w.Domanda, &w.LblSI,
                                                                 &w.LblNO, &w.Info, &w.Numero(0)}) {
    QVERIFY2(!hidden->Visible(), qPrintable(hidden->name()));
  }
  QVERIFY(!w.mnuOpzioni.Enabled());
  QVERIFY(w.Tempo.Enabled());
  QCOMPARE(w.Tempo.Interval(), 50);
  QVERIFY(w.Tempo.isTicking());
  QVERIFY(!w.risolto());
  QVERIFY(!w.infoInCaduta());
  // The multiplication grows from where it stood; the template is untouched.
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("1 x 2"));
  QCOMPARE(w.Operazione.Left(), operazioneLeft);
  QCOMPARE(w.Operazione.Top(), operazioneTop);
  QCOMPARE(w.Numero(0).Caption(), QStringLiteral("Numero"));
  QCOMPARE(w.Numero(0).Left(), 4320.0f);
  QVERIFY(!w.Numero(0).FontBold());
}

void TestAvvio::otherNumbers_data() {
  QTest::addColumn<int>("maxTab");
  QTest::addColumn<std::vector<float>>("script");
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QStringList>("captions");
  auto two = [](float a, float b, std::vector<float> first, std::vector<float> second) {
    std::vector<float> script = {a, b};
    thought(script, 0.5f, 0.5f, first, 0.5f, 0.5f);
    thought(script, 0.5f, 0.5f, second, 0.5f, 0.5f);
    return script;
  };
  // With MaxTab 0 every first draw is 0, the product: each is redrawn until it differs.
  QTest::newRow("MaxTab 0") << 0 << two(0.3f, 0.9f, {0.9f, 0.004f, 0.37f}, {0.5f, 0.81f}) << "0 x 0"
                            << QStringList{"0", "81"};
  // The whole part of 1 x draw is 0 for any draw below 1, so the wrong thought shows 0, which
  // differs from the product and needs no redraw.
  QTest::newRow("MaxTab 1, product 1")
      << 1 << two(0.9f, 0.6f, {0.7f}, {0.99f}) << "1 x 1" << QStringList{"1", "0"};
  // Here 0 is the product, so both thoughts redraw, the first too although it shows the product
  // anyway. The redraw is the whole part of 100 x draw: 0.575 gives 57.
  QTest::newRow("MaxTab 1, product 0")
      << 1 << two(0.2f, 0.7f, {0.4f, 0.12f}, {0.99f, 0.575f}) << "0 x 1" << QStringList{"0", "57"};
  // A redraw comes from 0 to 99 and may pass MaxTab squared.
  QTest::newRow("MaxTab 3, product 4")
      << 3 << two(0.6f, 0.55f, {0.2f}, {0.5f, 0.575f}) << "2 x 2" << QStringList{"4", "57"};
  // The product, 1000000, does not fit in 16 bits, although MaxTab does.
  QTest::newRow("MaxTab 1000") << 1000 << two(0.9995f, 0.9995f, {0.1f}, {0.25f}) << "1000 x 1000"
                               << QStringList{"1000000", "250000"};
}

void TestAvvio::otherNumbers() {
  QFETCH(int, maxTab);
  QFETCH(std::vector<float>, script);
  QFETCH(QString, operation);
  QFETCH(QStringList, captions);
  Game game(script);
  Contarelle& w = game.window;
  w.MaxTab = std::int16_t(maxTab);
  w.Nmax = SettingValue(std::int16_t(2));
  w.Avvio();
  QCOMPARE(w.Operazione.Caption(), operation);
  QCOMPARE(w.Numero(1).Caption(), captions[0]);
  QCOMPARE(w.Numero(2).Caption(), captions[1]);
  QVERIFY(!w.Numero.exists(3));
  QCOMPARE(game.random->drawn(), script.size());
}

void TestAvvio::velocities_data() {
  QTest::addColumn<SettingValue>("speed");
  QTest::addColumn<float>("rx");
  QTest::addColumn<float>("ry");
  QTest::addColumn<double>("vx");
  QTest::addColumn<double>("vy");
  // The whole part is taken before half the speed is subtracted: 15 x 0.999 is 14.985, so 14 - 7.5
  // = 6.5.
  QTest::newRow("odd speed gives halves")
      << SettingValue(std::int16_t(15)) << 0.0f << 0.999f << -7.5 << 6.5;
  QTest::newRow("speed typed as 5e2")
      << SettingValue(QStringLiteral("5e2")) << 0.5f << 0.999f << 0.0 << 249.0;
  QTest::newRow("speed typed with a blank")
      << SettingValue(QStringLiteral(" 50")) << 0.1f << 0.0f << -20.0 << -25.0;
  QTest::newRow("typed speed computes as the number")
      << SettingValue(QStringLiteral("15")) << 0.0f << 0.999f << -7.5 << 6.5;
  // 100 x 0.29f is 28.999999..., 100 x 0.71f is 70.999998...: the exact
  // products, never rounded up to the next whole number.
  QTest::newRow("no rounding up") << SettingValue(std::int16_t(100)) << 0.29f << 0.71f << -22.0
                                  << 20.0;
}

void TestAvvio::velocities() {
  QFETCH(SettingValue, speed);
  QFETCH(float, rx);
  QFETCH(float, ry);
  QFETCH(double, vx);
  QFETCH(double, vy);
  std::vector<float> script = {0.5f, 0.5f};
  // Both thoughts get the same pair of draws, so one expected pair serves for the two.
  thought(script, rx, ry, {0.5f}, 0.5f, 0.5f);
  thought(script, rx, ry, {0.5f}, 0.5f, 0.5f);
  Game game(script);
  game.window.Vel = speed;
  game.window.Nmax = SettingValue(std::int16_t(2));
  game.window.Avvio();
  for (std::size_t i : {1, 2}) {
    QCOMPARE(game.window.velX()[i], vx);
    QCOMPARE(game.window.velY()[i], vy);
  }
}

void TestAvvio::textNumberOfThoughts_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("bound");
  QTest::addColumn<int>("thoughts");
  QTest::newRow("whole") << "3" << 3 << 3;
  // The velocity arrays take the rounded bound, 4, while thoughts are made only as long as their
  // index is not above 3.5, hence 3.
  QTest::newRow("half, rounded up to even for the bound") << "3,5" << 4 << 3;
  QTest::newRow("half, rounded down to even for the bound") << "2,5" << 2 << 2;
  QTest::newRow("above a half") << "2,6" << 3 << 2;
  QTest::newRow("with blanks") << " 4 " << 4 << 4;
}

void TestAvvio::textNumberOfThoughts() {
  QFETCH(QString, typed);
  QFETCH(int, bound);
  QFETCH(int, thoughts);
  const ItalianSettings italian;
  std::vector<float> script = {0.5f, 0.5f};
  for (int i = 0; i < thoughts; ++i) {
    thought(script, 0.5f, 0.5f, {0.5f}, 0.5f, 0.5f);
  }
  Game game(script);
  game.window.Nmax = SettingValue(typed);
  game.window.Avvio();
  // The added one is index 0; with "3,5" that makes five velocities but four labels, the template
  // included.
  QCOMPARE(game.window.velX().size(), std::size_t(bound) + 1);
  QCOMPARE(game.window.Numero.count(), std::size_t(thoughts) + 1);
  QVERIFY(game.window.Numero(std::int16_t(thoughts)).Visible());
  QCOMPARE(game.random->drawn(), script.size());

  // The tick and the answer visit the same thoughts.
  game.window.Tempo_Timer();
  // Thought 1 holds the product, so this is the right answer: it removes the thoughts and leaves
  // only the template.
  game.window.Numero_Click(1);
  QCOMPARE(game.window.Numero.count(), std::size_t(1));
}

void TestAvvio::clickOnSIorWelcomePictureStarts_data() {
  QTest::addColumn<bool>("picture");
  QTest::newRow("SI") << false;
  QTest::newRow("welcome picture") << true;
}

void TestAvvio::clickOnSIorWelcomePictureStarts() {
  QFETCH(bool, picture);
  std::vector<float> script = {0.65f, 0.75f};
  for (int i = 0; i < 7; ++i) {
    thought(script, 0.5f, 0.5f, {0.5f}, 0.5f, 0.5f);
  }
  Game game(script);
  game.window.show();
  // The click goes through the window's handle at a place on the screen, so the window must be up
  // first.
  QVERIFY(QTest::qWaitForWindowExposed(game.window.form().widget()));
  // The casts give both branches of the conditional one type, the base class.
  tk::Control& target = picture ? static_cast<tk::Control&>(game.window.Tobbo(1))
                                : static_cast<tk::Control&>(game.window.LblSI);
  QTest::mouseClick(place::windowOf(target), Qt::LeftButton, {}, place::centreOf(target));
  QCOMPARE(game.window.Operazione.Caption(), QStringLiteral("7 x 8"));
  QCOMPARE(game.window.Numero.count(), std::size_t(8));
  // Also shows that one click starts one exercise: a second start would draw past the script's end
  // and throw.
  QCOMPARE(game.random->drawn(), script.size());
}

// TestAvvio has its Q_OBJECT in a .cpp, so the moc output must be included after the class for its
// slots to be found and linked.
QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
