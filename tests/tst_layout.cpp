// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <cmath>

#include "game/design.h"
#include "tests/gamefixture.h"
#include "tests/layoutfixture.h"
#include "tests/toolkitfixture.h"

namespace {
// Filled by the message handler, emptied before each test and read at the end of those that must
// stay quiet.
QStringList warnings;

// While this is installed, messages of warning level and above are collected here instead of
// printed; debug and info messages are dropped.
void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) {
    warnings << message;
  }
}

// Floats that must be equal bit for bit; a message names what differs.
bool same(const char* what, float actual, float wanted, QString& report) {
  // Comparing the bits is stricter than ==: 0 and -0 count as different. No tolerance hides a
  // change in the order of the arithmetic or in its rounding.
  if (fixture::bits(actual) == fixture::bits(wanted)) {
    return true;
  }
  // Nine significant digits are enough to tell any two floats apart. The text is appended, so one
  // report can gather several differences.
  report += QStringLiteral("%1: %2, expected %3\n")
                .arg(QLatin1String(what))
                .arg(double(actual), 0, 'g', 9)
                .arg(double(wanted), 0, 'g', 9);
  return false;
}

bool sameBox(const QString& name, const tk::Box& actual, const tk::Box& wanted, QString& report) {
  const QByteArray n = name.toLatin1();
  // &= and not &&: all four sides are compared even after one has failed, and the report lists
  // each that differs.
  bool ok = same((n + ".Left").constData(), actual.left, wanted.left, report);
  ok &= same((n + ".Top").constData(), actual.top, wanted.top, report);
  ok &= same((n + ".Width").constData(), actual.width, wanted.width, report);
  ok &= same((n + ".Height").constData(), actual.height, wanted.height, report);
  return ok;
}

// Near the closed form of the geometry: a few units in the last place.
bool near(const char* what, float actual, double wanted, double scale, QString& report) {
  // The tolerance grows with the window: at 10860 x 9780 the scale is 20640, which allows about
  // 0.02 twips, while a float near 10000 has steps of about 0.001.
  if (std::abs(double(actual) - wanted) <= 1e-6 * scale) {
    return true;
  }
  report += QStringLiteral("%1: %2, about %3 expected\n")
                .arg(QLatin1String(what))
                .arg(double(actual), 0, 'g', 9)
                .arg(wanted, 0, 'g', 9);
  return false;
}

// Text sizes depend on the fonts of the machine, so they are read from the window and given to the
// expected layout as input. Call this after the layout has run, when the labels have their new
// font size.
layout::Measured measured(const Contarelle& w) {
  return {w.Domanda.Width(),     w.Domanda.Height(), w.Operazione.Width(),
          w.Operazione.Height(), w.LblSI.Height(),   w.LblNO.Height()};
}

// A label with this caption at this size, measured afresh.
QSizeF measuredAlone(const tk::Label& model, float points) {
  // A form of its own, so that neither the window nor an earlier font size of the label can
  // influence the measure.
  tk::Form form(fixture::formDesign());
  tk::LabelDesign design = model.copyDesign();
  design.fontSize = points;
  tk::Label label(form, design);
  return {label.Width(), label.Height()};
}

// Gives the shown window an outer size and waits for the layout it raises.
bool resizeTo(Contarelle& w, layout::ResizeCounter& counter, float width, float height) {
  // Counted before the size is set, since the layout may run inside setOuterSize. Ask for a size
  // other than the present one: without a new run this waits until the time is up and returns
  // false. Width and height are compared exactly, which works because whole pixels are multiples
  // of 15 twips.
  const int before = counter.runs;
  w.form().setOuterSize(width, height);
  return QTest::qWaitFor([&] {
    return counter.runs > before && w.form().Width() == width && w.form().Height() == height;
  });
}
}  // namespace

class TestLayout : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row, so a warning is charged to the row that raised it.
  void init() {
    warnings.clear();
    qInstallMessageHandler(recordMessage);
  }
  // A null pointer brings back Qt's default handler.
  void cleanup() { qInstallMessageHandler(nullptr); }

  void geometry_data();
  void geometry();
  void runsWhenFirstShown();
  void cloudTextsCentredOnTheirCaptionOfTheMoment();
  void touchesNothingElse();
  void resizeDuringAnExercise();
};

void TestLayout::geometry_data() {
  QTest::addColumn<float>("width");
  QTest::addColumn<float>("height");
  QTest::addColumn<bool>("minimised");
  // The font size expected for the cloud texts, the outer width divided by 600 and rounded down:
  // 10860 / 600 = 18.1 gives 18, and 4500 / 600 = 7.5 gives 7.
  QTest::addColumn<float>("points");
  // Sizes are whole pixels: 15 twips each.
  QTest::newRow("design client area, menu bar and an openbox frame")
      << 10860.f << 9780.f << false << 18.f;
  QTest::newRow("small window") << 3000.f << 2250.f << false << 5.f;
  // The big cloud rises above the window here: its top is 0.4 x 6000 - 0.2 x 15000 = -600.
  QTest::newRow("more than twice as wide as high") << 15000.f << 6000.f << false << 25.f;
  // 0.8 / R is about 1.229, and 1.229 x 4500 = 5532 is less than 7500. Tobbo, about 2440 wide,
  // then reaches past the play area's left edge at 1800.
  QTest::newRow("taller than 0.8/R times the width") << 4500.f << 7500.f << false << 7.f;
  // Beyond the range of a 16-bit integer, so a coordinate squeezed into one would show.
  QTest::newRow("wider than 32767 twips") << 36000.f << 15000.f << false << 60.f;
  // 450 / 600 rounds down to a font size of 0, which must pass through without a warning.
  QTest::newRow("below 600 twips wide") << 450.f << 300.f << false << 0.f;
  // Still 18 points, so the minimised window has to report a width from 10800 up to, but not
  // including, 11400.
  QTest::newRow("minimised") << 10860.f << 9780.f << true << 18.f;
}

void TestLayout::geometry() {
  QFETCH(float, width);
  QFETCH(float, height);
  QFETCH(bool, minimised);
  QFETCH(float, points);
  Contarelle w;
  layout::ResizeCounter counter(w);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QVERIFY(resizeTo(w, counter, width, height));
  if (minimised) {
    // No special treatment: the layout runs again with the size the window reports.
    const int before = counter.runs;
    w.form().widget()->showMinimized();
    QTRY_VERIFY(counter.runs > before);
    QVERIFY(w.form().widget()->isMinimized());
  }
  // Read back from the window, not taken from the row, because the layout works with what the
  // window reports after being minimised.
  const float outerWidth = w.form().Width();
  const float outerHeight = w.form().Height();

  const layout::Scene s = layout::expected(outerWidth, outerHeight, measured(w));
  QString report;
  bool ok = sameBox(QStringLiteral("Area"), layout::boxOf(w.Area), s.area, report);
  ok &= sameBox(QStringLiteral("Tobbo(0)"), layout::boxOf(w.Tobbo(0)), s.tobbo, report);
  // Both pictures of Tobbo share one box; only their visibility tells them apart.
  ok &= sameBox(QStringLiteral("Tobbo(1)"), layout::boxOf(w.Tobbo(1)), s.tobbo, report);
  ok &= sameBox(QStringLiteral("Nuvolina1"), layout::boxOf(w.Nuvolina1), s.nuvolina1, report);
  ok &= sameBox(QStringLiteral("Nuvolina2"), layout::boxOf(w.Nuvolina2), s.nuvolina2, report);
  ok &= sameBox(QStringLiteral("Nuvolina3"), layout::boxOf(w.Nuvolina3), s.nuvolina3, report);
  ok &= sameBox(QStringLiteral("Domanda"), layout::boxOf(w.Domanda), s.domanda, report);
  ok &= sameBox(QStringLiteral("Operazione"), layout::boxOf(w.Operazione), s.operazione, report);
  // For "SI" and "NO" only the place is compared, since their heights went into the expected scene
  // as input.
  ok &= same("LblSI.Left", w.LblSI.Left(), s.lblSI.left, report);
  ok &= same("LblSI.Top", w.LblSI.Top(), s.lblSI.top, report);
  ok &= same("LblNO.Left", w.LblNO.Left(), s.lblNO.left, report);
  ok &= same("LblNO.Top", w.LblNO.Top(), s.lblNO.top, report);
  ok &= same("Domanda.FontSize", w.Domanda.FontSize(), points, report);
  ok &= same("Operazione.FontSize", w.Operazione.FontSize(), points, report);
  QVERIFY2(ok, qPrintable(report));

  // The texts were measured in their new size, and "SI" and "NO" keep theirs.
  QCOMPARE(QSizeF(w.Domanda.Width(), w.Domanda.Height()), measuredAlone(w.Domanda, points));
  QCOMPARE(QSizeF(w.Operazione.Width(), w.Operazione.Height()),
           measuredAlone(w.Operazione, points));
  // Fixed at 24 points, whatever the width of the window.
  QCOMPARE(w.LblSI.FontSize(), 24.f);
  QCOMPARE(QSizeF(w.LblSI.Width(), w.LblSI.Height()), measuredAlone(w.LblSI, 24));
  QCOMPARE(QSizeF(w.LblNO.Width(), w.LblNO.Height()), measuredAlone(w.LblNO, 24));

  // The same scene in closed form: the play area from 0.4 to 0.95 of the
  // width and from 0.4 to 0.9 of the height, Tobbo standing on its bottom edge,
  // the big ellipse's centre at (0.5 R H + 0.4 W, 0.4 H - 2 W / 15).
  const double W = outerWidth, H = outerHeight, R = 2460.0 / 3780.0, scale = W + H;
  // This second check does not use the expected scene, so an error shared by that and the layout
  // would show. For 15000 x 6000 the play area runs from 6000 to 14250 across and from 2400 to
  // 5400 down; Tobbo is 3000 high and, with R about 0.651, 1952 wide.
  report.clear();
  ok = near("Area.Left", w.Area.Left(), 0.4 * W, scale, report);
  ok &= near("Area.Top", w.Area.Top(), 0.4 * H, scale, report);
  // Added up in double, so that the sum is rounded to float only once, for the call.
  ok &= near("Area bottom", float(double(w.Area.Top()) + w.Area.Height()), 0.9 * H, scale, report);
  ok &= near("Area right", float(double(w.Area.Left()) + w.Area.Width()), 0.95 * W, scale, report);
  for (std::int16_t i : {0, 1}) {
    const tk::Image& t = w.Tobbo(i);
    ok &= near("Tobbo.Top", t.Top(), 0.4 * H, scale, report);
    ok &= near("Tobbo.Width", t.Width(), 0.5 * R * H, scale, report);
  }
  // The clouds start one Tobbo width from the left, and each of the next two lies 0.1 W further
  // right and higher up.
  ok &= near("Nuvolina1.Left", w.Nuvolina1.Left(), 0.5 * R * H, scale, report);
  ok &= near("Nuvolina1.Top", w.Nuvolina1.Top(), 0.4 * H - W / 30, scale, report);
  ok &= near("Nuvolina2.Left", w.Nuvolina2.Left(), 0.5 * R * H + 0.1 * W, scale, report);
  ok &= near("Nuvolina2.Top", w.Nuvolina2.Top(), 0.4 * H - W / 15, scale, report);
  ok &= near("Nuvolina3.Left", w.Nuvolina3.Left(), 0.5 * R * H + 0.2 * W, scale, report);
  ok &= near("Nuvolina3.Top", w.Nuvolina3.Top(), 0.4 * H - 0.2 * W, scale, report);
  ok &= near("Nuvolina3.Height", w.Nuvolina3.Height(), 0.4 * W / 3, scale, report);
  // Whatever the size of its caption, each text has its middle on the centre of the big ellipse:
  // 0.4 H - 0.2 W for the top, plus half the height of 0.4 W / 3, makes 0.4 H - 2 W / 15.
  for (const tk::Label* text : {&w.Domanda, &w.Operazione}) {
    ok &= near("text centre x", float(double(text->Left()) + double(text->Width()) / 2),
               0.5 * R * H + 0.4 * W, scale, report);
    ok &= near("text centre y", float(double(text->Top()) + double(text->Height()) / 2),
               0.4 * H - 2 * W / 15, scale, report);
  }
  // 0.55 W is the width of the play area, and its left edge is not added: at W = 15000 the labels
  // start at 2475 and 5775.
  ok &= near("LblSI.Left", w.LblSI.Left(), 0.3 * 0.55 * W, scale, report);
  ok &= near("LblNO.Left", w.LblNO.Left(), 0.7 * 0.55 * W, scale, report);
  // 0.25 H is half the height of the play area, and half the label's height is taken off to centre
  // it there.
  ok &= near("LblSI.Top", w.LblSI.Top(), 0.25 * H - double(w.LblSI.Height()) / 2, scale, report);
  QVERIFY2(ok, qPrintable(report));

  // Nothing is clamped to the window, and nothing complains, not even when drawn.
  QVERIFY(!w.form().widget()->grab().isNull());
  // The top is 0.4 H - 0.2 W, which falls below 0 exactly when W is more than 2 H.
  if (W > 2 * H) {
    QVERIFY(w.Nuvolina3.Top() < 0);
  }
  // Tobbo's width 0.5 R H exceeds 0.4 W exactly under this condition. The big cloud, 0.4 W wide
  // and starting at 0.5 R H + 0.2 W, then also passes the right edge of the window.
  if (H > 0.8 / R * W) {
    QVERIFY(w.Tobbo(0).Width() > w.Area.Left());
    QVERIFY(double(w.Nuvolina3.Left()) + w.Nuvolina3.Width() > W);
  }
  QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestLayout::runsWhenFirstShown() {
  Contarelle w;
  layout::ResizeCounter counter(w);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QVERIFY(counter.runs >= 1);
  // The design client area and the menu bar, in whatever frame the platform gives.
  QVERIFY(w.form().Width() >= 10830);
  QVERIFY(w.form().Height() > 9120);
  const layout::Scene s = layout::expected(w.form().Width(), w.form().Height(), measured(w));
  QString report;
  bool ok = sameBox(QStringLiteral("Area"), layout::boxOf(w.Area), s.area, report);
  ok &= sameBox(QStringLiteral("Tobbo(1)"), layout::boxOf(w.Tobbo(1)), s.tobbo, report);
  ok &= sameBox(QStringLiteral("Nuvolina3"), layout::boxOf(w.Nuvolina3), s.nuvolina3, report);
  ok &= sameBox(QStringLiteral("Domanda"), layout::boxOf(w.Domanda), s.domanda, report);
  ok &= same("LblNO.Left", w.LblNO.Left(), s.lblNO.left, report);
  QVERIFY2(ok, qPrintable(report));
  // Rounded down to a whole number of points, as in the rows of geometry().
  QCOMPARE(w.Domanda.FontSize(), float(std::floor(w.form().Width() / 600)));
}

void TestLayout::cloudTextsCentredOnTheirCaptionOfTheMoment() {
  Game game(exercise({{0, 0}, {0, 0}}));
  Contarelle& w = game.window;
  // As many thoughts as there are pairs in the exercise above.
  w.Nmax = SettingValue(std::int16_t(2));
  layout::ResizeCounter counter(w);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QVERIFY(resizeTo(w, counter, 12000, 9000));
  // Before the first exercise the multiplication is "?".
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("?"));
  // The place of the short caption, kept to show later that a longer one did not move it.
  const tk::Box question = layout::boxOf(w.Operazione);
  QString report;
  QVERIFY2(sameBox(QStringLiteral("Operazione"), question,
                   layout::expected(12000, 9000, measured(w)).operazione, report),
           qPrintable(report));

  // A new caption keeps the place: only the next layout centres it again.
  w.Avvio();
  // Stopped so that no tick of the timer comes between the steps below.
  w.Tempo.setEnabled(false);
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8"));
  QVERIFY(w.Operazione.Width() > question.width);
  QCOMPARE(fixture::bits(w.Operazione.Left()), fixture::bits(question.left));
  QCOMPARE(fixture::bits(w.Operazione.Top()), fixture::bits(question.top));

  // One pixel wider, just enough to raise a new layout. The font stays at 20 points, since 12000 /
  // 600 = 20 and 12015 / 600 = 20.025.
  QVERIFY(resizeTo(w, counter, 12015, 9000));
  const tk::Box exerciseBox = layout::boxOf(w.Operazione);
  QVERIFY2(sameBox(QStringLiteral("Operazione"), exerciseBox,
                   layout::expected(12015, 9000, measured(w)).operazione, report),
           qPrintable(report));
  // The centre itself moved 6 twips to the right (0.4 x 15), yet the wider caption has to start
  // further left than "?" did.
  QVERIFY(exerciseBox.left < question.left);

  // Number 1 is the right answer here, so the caption grows once more, again without a layout.
  click(w.Numero(1));
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8 = 56"));
  QCOMPARE(fixture::bits(w.Operazione.Left()), fixture::bits(exerciseBox.left));
  QVERIFY(resizeTo(w, counter, 12000, 9000));
  const layout::Scene s = layout::expected(12000, 9000, measured(w));
  QVERIFY2(sameBox(QStringLiteral("Operazione"), layout::boxOf(w.Operazione), s.operazione, report),
           qPrintable(report));
  QVERIFY2(sameBox(QStringLiteral("Domanda"), layout::boxOf(w.Domanda), s.domanda, report),
           qPrintable(report));
  // "7 x 8 = 56" is wider than "7 x 8" and is now centred in its turn.
  QVERIFY(w.Operazione.Left() < exerciseBox.left);
}

void TestLayout::touchesNothingElse() {
  Contarelle w;
  layout::ResizeCounter counter(w);
  // Taken before the window is shown, thus before the first layout, so a change made by that run
  // is caught too.
  const tk::Box scritta = layout::boxOf(w.Scritta);
  const tk::Box autore = layout::boxOf(w.Autore);
  const tk::Box info = layout::boxOf(w.Info);
  const tk::Box numero = layout::boxOf(w.Numero(0));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  // Very wide, tiny and square: the cloud texts go to 60, 0 and 15 points, while the sizes checked
  // below must stay as designed.
  for (auto [width, height] : {std::pair{36000.f, 15000.f}, {450.f, 300.f}, {9000.f, 9000.f}}) {
    QVERIFY(resizeTo(w, counter, width, height));
    QString report;
    bool ok = sameBox(QStringLiteral("Scritta"), layout::boxOf(w.Scritta), scritta, report);
    ok &= sameBox(QStringLiteral("Autore"), layout::boxOf(w.Autore), autore, report);
    ok &= sameBox(QStringLiteral("Info"), layout::boxOf(w.Info), info, report);
    ok &= sameBox(QStringLiteral("Numero(0)"), layout::boxOf(w.Numero(0)), numero, report);
    QVERIFY2(ok, qPrintable(report));
    QCOMPARE(w.Scritta.FontSize(), 21.75f);
    QCOMPARE(w.Autore.FontSize(), 9.75f);
    QCOMPARE(w.Info.FontSize(), 24.f);
    QCOMPARE(w.Numero(0).FontSize(), 15.75f);
    // No visibility, caption or colour is written.
    QVERIFY(!w.Tobbo(0).Visible());
    // The state before an exercise: the welcoming Tobbo and his question are shown, the
    // multiplication and the thoughts are not.
    QVERIFY(w.Tobbo(1).Visible());
    QVERIFY(!w.Operazione.Visible());
    QVERIFY(w.Domanda.Visible());
    QVERIFY(!w.Info.Visible());
    QVERIFY(!w.Numero(0).Visible());
    QCOMPARE(w.Domanda.Caption(), QStringLiteral("Vuoi fare i conti con me?"));
    QCOMPARE(w.Domanda.ForeColor(), design::kBlue);
    // Only element 0 is there, because no exercise has added its thoughts yet.
    QCOMPARE(w.Numero.count(), std::size_t(1));
    // The window keeps the size it was given.
    QCOMPARE(w.form().Width(), width);
    QCOMPARE(w.form().Height(), height);
  }
  QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestLayout::resizeDuringAnExercise() {
  Game game(exercise({{0, 0}, {30, -20}, {-40, 10}}));
  Contarelle& w = game.window;
  w.Nmax = SettingValue(std::int16_t(3));
  layout::ResizeCounter counter(w);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  // A known size to start from, so that the later one is sure to differ and to move things.
  QVERIFY(resizeTo(w, counter, 10860, 9780));
  w.Avvio();
  w.Tempo.setEnabled(false);  // the test gives the ticks itself
  w.Tempo_Timer();
  click(w.Numero(2));  // a wrong answer: "NO" starts to fall
  // A further tick, so that the resize meets "NO" in the middle of its fall.
  w.Tempo_Timer();
  QVERIFY(w.infoInCaduta());

  // The thoughts count from 1 and this vector from 0, so Numero(2) is found at thoughts[1].
  std::vector<tk::Box> thoughts;
  for (std::int16_t i = 1; i <= 3; ++i) {
    thoughts.push_back(layout::boxOf(w.Numero(i)));
  }
  const tk::Box info = layout::boxOf(w.Info);
  // Copies, so that a resize that changed the window's own values would show in the comparison.
  const std::vector<double> velX = w.velX();
  const std::vector<double> velY = w.velY();

  QVERIFY(resizeTo(w, counter, 18000, 12000));
  const layout::Scene s = layout::expected(18000, 12000, measured(w));
  QString report;
  bool ok = sameBox(QStringLiteral("Area"), layout::boxOf(w.Area), s.area, report);
  ok &= sameBox(QStringLiteral("Tobbo(0)"), layout::boxOf(w.Tobbo(0)), s.tobbo, report);
  ok &= sameBox(QStringLiteral("Operazione"), layout::boxOf(w.Operazione), s.operazione, report);
  // The thoughts stay where they were, even if the new play area no longer surrounds them; the
  // next tick deals with that.
  for (std::int16_t i = 1; i <= 3; ++i) {
    ok &= sameBox(w.Numero.elementName(i), layout::boxOf(w.Numero(i)), thoughts[std::size_t(i - 1)],
                  report);
    QVERIFY(w.Numero(i).Visible());
  }
  ok &= sameBox(QStringLiteral("Info"), layout::boxOf(w.Info), info, report);
  QVERIFY2(ok, qPrintable(report));
  // The speeds are not scaled with the window either.
  QCOMPARE(w.velX(), velX);
  QCOMPARE(w.velY(), velY);
  QVERIFY(w.Tobbo(0).Visible());
  QVERIFY(!w.Tobbo(1).Visible());
  QVERIFY(w.Operazione.Visible());
  QVERIFY(!w.Domanda.Visible());

  // The next tick moves the thoughts inside the new play area and lets the
  // "NO" fall beside the new Tobbo.
  w.Tempo_Timer();
  // The old place plus one step. The speeds are indexed like the thoughts, so velX[2] belongs to
  // Numero(2).
  QCOMPARE(w.Numero(2).Left(), float(double(thoughts[1].left) + velX[2]));
  QCOMPARE(w.Info.Left(), float(double(w.Tobbo(0).Left()) + w.Tobbo(0).Width()));
  // Tobbo's width grows from about 3182 to 3905 with the height, so an equal value would mean that
  // the tick still used the old picture.
  QVERIFY(w.Info.Left() != info.left);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
