// SPDX-License-Identifier: GPL-3.0-or-later
// Taps on a touch screen, sent to the real window: a tap is a click, a
// finger gets room beside a small thought, and the mouse keeps its exact aim.
#include <QPointingDevice>
#include <QTest>
#include <memory>

#include "tests/keysfixture.h"
#include "tests/place.h"
#include "toolkit/panel.h"
#include "toolkit/pointertracker.h"

namespace {
using place::tap;
using place::touchScreen;

QString stateOf(Contarelle& w) {
  if (w.risolto() && w.Info.Visible() && w.Info.Caption() == QStringLiteral("OK")) {
    return QStringLiteral("Solved");
  }
  if (w.Numero.count() > 1) {
    const bool no = w.Info.Visible() && w.Info.Caption() == QStringLiteral("NO");
    return no ? QStringLiteral("Running, NO") : QStringLiteral("Running");
  }
  return w.LblSI.Visible() ? QStringLiteral("Invitation") : QStringLiteral("none");
}

// Seven thoughts standing still: the product (56) at the left of the play
// area, a wrong one (3) far to its right, the others at the centre.
void startExercise(Contarelle& w) {
  w.Avvio();
  w.Tempo.setEnabled(false);
  w.Numero(1).setLeft(600);
  w.Numero(1).setTop(600);
  w.Numero(2).setLeft(3000);
  w.Numero(2).setTop(600);
}
}  // namespace

class TestTocco : public QObject {
  Q_OBJECT

 private slots:
  void taps_data();
  void taps();
  void tapOnAThoughtThatSlidAway();
  void doubleTapIsOneClick();
};

void TestTocco::taps_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QPoint>("way");   // from the control's centre: beside it that way
  QTest::addColumn<bool>("within");  // within the finger's target, or just past it
  QTest::addColumn<bool>("byTouch");
  QTest::addColumn<QString>("to");
  QTest::newRow("tap on SI") << "LblSI" << QPoint() << true << true << "Running";
  QTest::newRow("tap on the right thought") << "right" << QPoint() << true << true << "Solved";
  QTest::newRow("tap below the right thought")
      << "right" << QPoint(0, 1) << true << true << "Solved";
  QTest::newRow("tap left of the right thought")
      << "right" << QPoint(-1, 0) << true << true << "Solved";
  QTest::newRow("tap above a wrong thought")
      << "wrong" << QPoint(0, -1) << true << true << "Running, NO";
  QTest::newRow("mouse below the right thought")
      << "right" << QPoint(0, 1) << true << false << "Running";
  QTest::newRow("tap past the finger's target")
      << "right" << QPoint(0, 1) << false << true << "Running";
}

// A tap on a control, or beside a small thought within its target of 44
// pixels, answers as a click does; the mouse there answers nothing.
void TestTocco::taps() {
  QFETCH(QString, target);
  QFETCH(QPoint, way);
  QFETCH(bool, within);
  QFETCH(bool, byTouch);
  QFETCH(QString, to);
  Game g(keys::exercise({3, 3, 3, 3, 3, 3}));
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  tk::Label* control = &w.LblSI;
  if (target != QStringLiteral("LblSI")) {
    startExercise(w);
    control = target == QStringLiteral("right") ? &w.Numero(1) : &w.Numero(2);
  }
  const QSize size = control->geometry().size();
  QPoint inside = QRect(QPoint(), size).center();
  if (!way.isNull()) {
    const int extent = way.x() != 0 ? size.width() : size.height();
    const int room = (tk::PointerTracker::kTouchTarget - extent) / 2;
    QVERIFY2(room >= 3, "the thought is too large to need room for a finger");
    const int past = within ? room - 1 : room + 3;
    inside += way * (extent / 2 + past);
  }
  const QPoint at = place::of(*control, inside);
  QWindow* window = place::windowOf(*control);
  if (byTouch) {
    tap(window, at);
  } else {
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
  }
  QCOMPARE(stateOf(w), to);
}

// The finger comes down on the thought, which moves away before it lifts.
void TestTocco::tapOnAThoughtThatSlidAway() {
  Game g(keys::exercise({3, 3, 3, 3, 3, 3}));
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  startExercise(w);
  QWindow* window = place::windowOf(w.Numero(1));
  const QPoint at = place::centreOf(w.Numero(1));
  QTest::touchEvent(window, touchScreen()).press(0, at, window);
  w.Numero(1).setLeft(w.Numero(1).Left() + 3000);
  QTest::touchEvent(window, touchScreen()).release(0, at, window);
  QCOMPARE(stateOf(w), QStringLiteral("Solved"));
}

// As with a double-click, the second tap of a double tap is no second click:
// on "OK" it brings the invitation back and starts nothing.
void TestTocco::doubleTapIsOneClick() {
  // Enough chance for a second exercise, which a second click would start.
  std::vector<float> script = keys::exercise({3, 3, 3, 3, 3, 3});
  const std::vector<float> again = script;
  script.insert(script.end(), again.begin(), again.end());
  Game g(script);
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  startExercise(w);
  w.Numero_Click(1);
  QCOMPARE(stateOf(w), QStringLiteral("Solved"));
  // Tobbo's thinking picture shares its box with the welcome picture, which a
  // second click would reach.
  w.Tobbo(0).setLeft(w.Tobbo(1).Left());
  w.Tobbo(0).setTop(w.Tobbo(1).Top());
  w.Tobbo(0).setWidth(w.Tobbo(1).Width());
  w.Tobbo(0).setHeight(w.Tobbo(1).Height());
  QWindow* window = place::windowOf(w.Tobbo(0));
  const QPoint at = place::centreOf(w.Tobbo(0));
  tap(window, at);
  QCOMPARE(stateOf(w), QStringLiteral("Invitation"));
  tap(window, at + QPoint(2, 1));
  QCOMPARE(stateOf(w), QStringLiteral("Invitation"));
  QVERIFY(!w.Tempo.Enabled());
}

QTEST_MAIN(TestTocco)
#include "tst_tocco.moc"
