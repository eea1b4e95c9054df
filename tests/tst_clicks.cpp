// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks as a hand makes them: mouse events sent to the window, at the places
// the controls have on the screen, never straight to a control's widget.
#include <QTest>
#include <QWindow>

#include "tests/gamefixture.h"
#include "tests/place.h"
#include "tests/toolkitfixture.h"
#include "toolkit/image.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"

namespace {
enum class Gesture {
  Click,          // press and release without moving
  DragOff,        // press, move away from the control, release there
  DragWithin,     // press, move further than a drag but stay on the control
  SlideUnder,     // the control slides from under a pointer that stays still
  RightClick,     // the right button
  DoubleClick,    // two presses within the double-click interval
  TwoSlowClicks,  // two clicks further apart than the double-click interval
};

QWindow* windowOf(tk::Control& control) {
  return place::windowOf(control);
}

// Where a control is, in the coordinates of its window.
QPoint placeOf(tk::Control& control, QPoint inside) {
  return place::of(control, inside);
}

QPoint centreOf(tk::Control& control) {
  return place::centreOf(control);
}

QString stateOf(Contarelle& w) {
  // The test stops the real timer, so a running exercise is told by its thoughts.
  if (w.Numero.count() > 1 && w.Tobbo(0).Visible() && !w.risolto()) {
    const bool no = w.Info.Visible() && w.Info.Caption() == QStringLiteral("NO");
    return no ? QStringLiteral("Running, NO") : QStringLiteral("Running");
  }
  if (w.LblSI.Visible() && w.Tobbo(1).Visible() && !w.Tobbo(0).Visible() && !w.Tempo.Enabled()) {
    return QStringLiteral("Invitation");
  }
  if (w.risolto() && w.Info.Visible() && w.Info.Caption() == QStringLiteral("OK") &&
      w.Tobbo(0).Visible()) {
    return QStringLiteral("Solved");
  }
  return QStringLiteral("none");
}

// Seven thoughts: the right one moves right by 45 twips (3 pixels) a tick,
// the others stand still. The right one is put apart from the others, so
// that each can be aimed at.
std::vector<float> sevenThoughts() {
  return exercise({{45, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

void startExercise(Contarelle& w) {
  // Both pictures of Tobbo share one box, as the window's layout gives them.
  tk::Image& welcome = w.Tobbo(1);
  tk::Image& thinking = w.Tobbo(0);
  thinking.setLeft(welcome.Left());
  thinking.setTop(welcome.Top());
  thinking.setWidth(welcome.Width());
  thinking.setHeight(welcome.Height());
  w.Avvio();
  w.Numero(1).setLeft(300);
  w.Numero(1).setTop(300);
}

tk::Control& controlNamed(Contarelle& w, const QString& name) {
  if (name == QStringLiteral("LblSI")) {
    return w.LblSI;
  }
  if (name == QStringLiteral("Info")) {
    return w.Info;
  }
  if (name == QStringLiteral("Tobbo(0)")) {
    return w.Tobbo(0);
  }
  if (name == QStringLiteral("Tobbo(1)")) {
    return w.Tobbo(1);
  }
  if (name == QStringLiteral("right thought")) {
    return w.Numero(1);
  }
  return w.Numero(7);  // a wrong thought, on top of the others at the centre
}
}  // namespace

Q_DECLARE_METATYPE(Gesture)

class TestClicks : public QObject {
  Q_OBJECT

 private slots:
  void gestures_data();
  void gestures();
  void clickRaisesOnlyTheControlsEvent_data();
  void clickRaisesOnlyTheControlsEvent();
  void pointerOverTheScene_data();
  void pointerOverTheScene();
  void thoughtUnderTobboInATallWindow();
  void feedbackAboveThePlayArea_data();
  void feedbackAboveThePlayArea();
};

void TestClicks::gestures_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("target");
  QTest::addColumn<Gesture>("gesture");
  QTest::addColumn<QString>("to");

  QTest::newRow("SI clicked") << "Invitation"
                              << "LblSI" << Gesture::Click << "Running";
  QTest::newRow("SI pressed and dragged off") << "Invitation"
                                              << "LblSI" << Gesture::DragOff << "Invitation";
  QTest::newRow("SI with the right button") << "Invitation"
                                            << "LblSI" << Gesture::RightClick << "Invitation";
  QTest::newRow("welcome picture, hand wobbling on it")
      << "Invitation"
      << "Tobbo(1)" << Gesture::DragWithin << "Running";
  QTest::newRow("wrong thought clicked") << "Running"
                                         << "wrong thought" << Gesture::Click << "Running, NO";
  QTest::newRow("wrong thought pressed and dragged off")
      << "Running"
      << "wrong thought" << Gesture::DragOff << "Running";
  QTest::newRow("wrong thought with the right button")
      << "Running"
      << "wrong thought" << Gesture::RightClick << "Running";
  QTest::newRow("right thought clicked") << "Running"
                                         << "right thought" << Gesture::Click << "Solved";
  QTest::newRow("right thought slides from under a still hand")
      << "Running"
      << "right thought" << Gesture::SlideUnder << "Solved";
  QTest::newRow("right thought pressed and dragged off")
      << "Running"
      << "right thought" << Gesture::DragOff << "Running";
  QTest::newRow("OK double-clicked") << "Solved"
                                     << "Info" << Gesture::DoubleClick << "Invitation";
  QTest::newRow("thinking Tobbo double-clicked")
      << "Solved"
      << "Tobbo(0)" << Gesture::DoubleClick << "Invitation";
  QTest::newRow("thinking Tobbo clicked twice, slowly")
      << "Solved"
      << "Tobbo(0)" << Gesture::TwoSlowClicks << "Running";
}

void TestClicks::gestures() {
  QFETCH(QString, from);
  QFETCH(QString, target);
  QFETCH(Gesture, gesture);
  QFETCH(QString, to);

  // Enough chance for two exercises.
  std::vector<float> script = sevenThoughts();
  const std::vector<float> second = sevenThoughts();
  script.insert(script.end(), second.begin(), second.end());
  Game g(script);
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  if (from != QStringLiteral("Invitation")) {
    startExercise(w);
    // The real timer must not move anything behind the test's back.
    w.Tempo.setEnabled(false);
    if (from == QStringLiteral("Solved")) {
      w.Numero_Click(1);
    }
  }
  QCOMPARE(stateOf(w).left(from.size()), from);

  tk::Control& control = controlNamed(w, target);
  QWindow* window = windowOf(control);
  const QPoint centre = centreOf(control);
  const QPoint away = centre + QPoint(0, control.geometry().height() + 40);
  switch (gesture) {
    case Gesture::Click:
      QTest::mouseClick(window, Qt::LeftButton, {}, centre);
      break;
    case Gesture::DragOff:
      QTest::mousePress(window, Qt::LeftButton, {}, centre);
      QTest::mouseMove(window, away);
      QTest::mouseRelease(window, Qt::LeftButton, {}, away);
      break;
    case Gesture::DragWithin: {
      const QPoint further = centre + QPoint(control.geometry().width() / 3, 0);
      QVERIFY((further - centre).manhattanLength() > QApplication::startDragDistance());
      QTest::mousePress(window, Qt::LeftButton, {}, centre);
      QTest::mouseMove(window, further);
      QTest::mouseRelease(window, Qt::LeftButton, {}, further);
      break;
    }
    case Gesture::SlideUnder: {
      // Pressed one pixel inside the left edge; two ticks later the thought
      // has moved six pixels to the right, out from under the pointer.
      const QPoint edge = placeOf(control, QPoint(1, control.geometry().height() / 2));
      QTest::mousePress(window, Qt::LeftButton, {}, edge);
      w.Tempo_Timer();
      w.Tempo_Timer();
      QWidget* host = control.container().host();
      QVERIFY(!control.geometry().contains(host->mapFrom(host->window(), edge)));
      QTest::mouseRelease(window, Qt::LeftButton, {}, edge);
      break;
    }
    case Gesture::RightClick:
      QTest::mouseClick(window, Qt::RightButton, {}, centre);
      break;
    case Gesture::DoubleClick:
      QTest::mouseDClick(window, Qt::LeftButton, {}, centre);
      break;
    case Gesture::TwoSlowClicks:
      QTest::mouseClick(window, Qt::LeftButton, {}, centre);
      QTest::mouseClick(window, Qt::LeftButton, {}, centre);
      break;
  }
  QCOMPARE(stateOf(w), to);
}

void TestClicks::clickRaisesOnlyTheControlsEvent_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("controlClicks");
  QTest::addColumn<int>("windowClicks");
  QTest::newRow("label") << "label" << 1 << 0;
  QTest::newRow("picture") << "picture" << 1 << 0;
  QTest::newRow("label in a panel") << "label in panel" << 1 << 0;
  QTest::newRow("panel") << "panel" << 0 << 0;
  QTest::newRow("ellipse, which takes no clicks") << "ellipse" << 0 << 1;
  QTest::newRow("window background") << "background" << 0 << 1;
}

void TestClicks::clickRaisesOnlyTheControlsEvent() {
  QFETCH(QString, target);
  QFETCH(int, controlClicks);
  QFETCH(int, windowClicks);

  tk::Form form(fixture::formDesign());
  tk::Label label(form, fixture::labelDesign(QStringLiteral("Ciao"), true));
  tk::Image picture(form, tk::ImageDesign{.name = QStringLiteral("Tobbo"),
                                          .box = {3000, 300, 1500, 1500},
                                          .picture = QStringLiteral(":/assets/tobbo-sorride.svg"),
                                          .stretch = true});
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Area"), .box = {300, 2400, 2400, 1500}});
  tk::LabelDesign inside = fixture::labelDesign(QStringLiteral("SI"), true);
  inside.box = {150, 150, 0, 0};
  tk::Label panelLabel(panel, inside);
  tk::Ellipse ellipse(
      form, tk::ShapeDesign{.name = QStringLiteral("Nuvola"), .box = {3000, 2400, 2400, 1500}});

  int controls = 0;
  int windows = 0;
  label.onClick = [&] { ++controls; };
  picture.onClick = [&] { ++controls; };
  panelLabel.onClick = [&] { ++controls; };
  form.onClick = [&] { ++windows; };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));

  QPoint at;
  if (target == QStringLiteral("label")) {
    at = centreOf(label);
  } else if (target == QStringLiteral("picture")) {
    at = centreOf(picture);
  } else if (target == QStringLiteral("label in panel")) {
    at = centreOf(panelLabel);
  } else if (target == QStringLiteral("panel")) {
    at = placeOf(panel, QPoint(panel.widget()->width() - 10, panel.widget()->height() - 10));
  } else if (target == QStringLiteral("ellipse")) {
    at = centreOf(ellipse);
  } else {
    at = QPoint(form.widget()->width() - 5, form.widget()->height() - 5);
  }
  QTest::mouseClick(form.widget()->windowHandle(), Qt::LeftButton, {}, at);
  QCOMPARE(controls, controlClicks);
  QCOMPARE(windows, windowClicks);
}

void TestClicks::pointerOverTheScene_data() {
  QTest::addColumn<QString>("over");
  QTest::addColumn<int>("shape");
  QTest::newRow("play area") << "Area" << int(Qt::CrossCursor);
  QTest::newRow("SI") << "LblSI" << int(Qt::CrossCursor);
  QTest::newRow("NO") << "LblNO" << int(Qt::CrossCursor);
  QTest::newRow("a thought") << "thought" << int(Qt::BitmapCursor);
  QTest::newRow("Tobbo") << "Tobbo" << int(Qt::ArrowCursor);
}

void TestClicks::pointerOverTheScene() {
  QFETCH(QString, over);
  QFETCH(int, shape);
  Game g(sevenThoughts());
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QPoint at;
  if (over == QStringLiteral("Area")) {
    at = placeOf(w.Area, QPoint(w.Area.widget()->width() - 10, w.Area.widget()->height() - 10));
  } else if (over == QStringLiteral("LblSI")) {
    at = centreOf(w.LblSI);
  } else if (over == QStringLiteral("LblNO")) {
    at = centreOf(w.LblNO);
  } else if (over == QStringLiteral("Tobbo")) {
    at = centreOf(w.Tobbo(1));
  } else {
    startExercise(w);
    at = centreOf(w.Numero(7));
  }
  // The pointer shape is that of the widget Qt finds under the pointer, as
  // the container set it when the pointer came there.
  QTest::mouseMove(w.form().widget()->windowHandle(), at);
  QWidget* top = w.form().widget();
  QWidget* under = top->childAt(at);
  QVERIFY(under);
  QCOMPARE(int(under->cursor().shape()), shape);
  if (shape == int(Qt::BitmapCursor)) {
    const QImage expected = tk::cursorFor(tk::MousePointer::Icon).pixmap().toImage();
    QCOMPARE(under->cursor().pixmap().toImage(), expected);
  }
}

// In a window much taller than wide Tobbo's box reaches over the play area,
// which lies above him all the same: a thought flying where he stands is
// seen and clicked, and the right one solves the exercise.
void TestClicks::thoughtUnderTobboInATallWindow() {
  Game g(sevenThoughts());
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  w.form().setOuterSize(4500, 7500);
  QVERIFY(QTest::qWaitFor([&] { return w.form().Height() == 7500; }));
  startExercise(w);
  w.Tempo.setEnabled(false);
  tk::Label& right = w.Numero(1);
  right.setLeft(60);
  right.setTop(float(double(w.Area.Height()) / 2));

  const QPoint at = centreOf(right);
  QWidget* client = w.form().host();
  const QPoint inClient = client->mapFrom(client->window(), at);
  QVERIFY(w.Tobbo(0).Visible());
  QVERIFY(w.Tobbo(0).geometry().contains(inClient));
  QVERIFY(w.Area.widget()->geometry().contains(inClient));
  QTest::mouseClick(windowOf(right), Qt::LeftButton, {}, at);
  QCOMPARE(stateOf(w), QStringLiteral("Solved"));
}

namespace {
// Whether the window shows the feedback label's blue letters, above whatever
// lies there; and, for one that answers a click ("OK"), whether it is what a
// hand finds at its centre.
bool feedbackShows(Contarelle& w, bool takesTheClick) {
  tk::Label& info = w.Info;
  if (!info.Visible()) {
    return false;
  }
  tk::Surface* client = w.form().host();
  const tk::Hit hit = client->topmostAt(info.geometry().center());
  if (takesTheClick && hit.control != static_cast<tk::Drawable*>(&info)) {
    qWarning("%s is not the topmost control at its centre", qPrintable(info.Caption()));
    return false;
  }
  QWidget* top = w.form().widget();
  const QRect box(client->mapTo(top, info.geometry().topLeft()), info.geometry().size());
  const QImage shown = top->grab(box).toImage();
  int blue = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
    }
  }
  if (blue < 20) {
    qWarning("%s shows %d blue pixels", qPrintable(info.Caption()), blue);
    return false;
  }
  return true;
}
}  // namespace

// "NO" falls and "OK" stands beside Tobbo, where in a tall window the play
// area reaches: both are drawn above it at every size. "OK" takes its click;
// "NO", which answers nothing, lets a click through to the thought beneath,
// as the design's stacking has it.
void TestClicks::feedbackAboveThePlayArea_data() {
  QTest::addColumn<QSize>("outer");  // pixels
  QTest::addColumn<bool>("fallsOverTheArea");
  QTest::newRow("design size") << QSize(722, 627) << false;
  QTest::newRow("722 x 800") << QSize(722, 800) << false;
  QTest::newRow("722 x 900") << QSize(722, 900) << true;
  QTest::newRow("1080 x 1900") << QSize(1080, 1900) << true;
}

void TestClicks::feedbackAboveThePlayArea() {
  QFETCH(QSize, outer);
  Game g(sevenThoughts());
  Contarelle& w = g.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  const float width = float(outer.width() * 15);
  const float height = float(outer.height() * 15);
  w.form().setOuterSize(width, height);
  QVERIFY(QTest::qWaitFor([&] { return w.form().Height() == height; }));
  w.Avvio();
  w.Tempo.setEnabled(false);

  // The first "NO" of the run stands where the design put the label until
  // the first tick; every later one falls beside Tobbo, from the top of the
  // play area.
  click(w.Numero(2));
  QCOMPARE(w.Info.Caption(), QStringLiteral("NO"));
  QVERIFY(feedbackShows(w, false));
  tk::Surface* client = w.form().host();
  tk::Surface* inside = w.Area.inside();
  tk::Label& wrong = w.Numero(3);
  int ticks = 0;
  bool through = false;
  for (; w.infoInCaduta(); ++ticks) {
    const QPoint inArea = inside->mapFrom(client, w.Info.geometry().center());
    if (ticks > 0 && !through && inside->rect().contains(inArea)) {
      // A wrong thought beneath the falling "NO" takes a click on it, and
      // drops a "NO" again from the top of the play area.
      QVERIFY(w.Info.Top() > w.Area.Top());
      wrong.setLeft(float((inArea.x() - wrong.geometry().width() / 2) * 15));
      wrong.setTop(float((inArea.y() - wrong.geometry().height() / 2) * 15));
      QVERIFY(wrong.geometry().contains(inArea));
      QTest::mouseClick(windowOf(w.Info), Qt::LeftButton, {}, centreOf(w.Info));
      QCOMPARE(w.Info.Top(), w.Area.Top());
      QCOMPARE(stateOf(w), QStringLiteral("Running, NO"));
      through = true;
      wrong.setLeft(0);
      wrong.setTop(0);
    }
    w.Tempo_Timer();
    QVERIFY2(!w.Info.Visible() || feedbackShows(w, false), qPrintable(QString::number(ticks)));
  }
  QVERIFY(ticks > 1);
  QFETCH(bool, fallsOverTheArea);
  QCOMPARE(through, fallsOverTheArea);

  tk::Label& right = w.Numero(1);
  right.setLeft(60);
  right.setTop(60);
  QTest::mouseClick(windowOf(right), Qt::LeftButton, {}, centreOf(right));
  QCOMPARE(stateOf(w), QStringLiteral("Solved"));
  QVERIFY(feedbackShows(w, true));
  QTest::mouseClick(windowOf(w.Info), Qt::LeftButton, {}, centreOf(w.Info));
  QCOMPARE(stateOf(w), QStringLiteral("Invitation"));
}

QTEST_MAIN(TestClicks)
#include "tst_clicks.moc"
