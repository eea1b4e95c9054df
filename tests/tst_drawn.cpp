// SPDX-License-Identifier: GPL-3.0-or-later
// Labels, pictures and ellipses drawn by their container: what a write costs
// on the screen, which control lies on top, what a hidden one leaves, what a
// screen reader is told and which pointer shows.
#include <QAccessible>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QTest>
#include <QThreadPool>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/paintwatch.h"
#include "tests/place.h"
#include "tests/toolkitfixture.h"
#include "toolkit/accessibility.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"
#include "toolkit/surface.h"
#include "toolkit/svgpicture.h"

using namespace fixture;

namespace {
constexpr tk::OleColour kRed = tk::rgb(255, 0, 0);

// A big red word, easy to find on the screen.
tk::LabelDesign redWord(const char* name, tk::Box box) {
  tk::LabelDesign design = labelDesign(QStringLiteral("MMMM"), true);
  design.name = QString::fromLatin1(name);
  design.box = box;
  design.fontSize = 36;
  design.fontBold = true;
  design.foreColour = kRed;
  return design;
}

// Pure red pixels of the window within a box of a widget.
int redPixels(QWidget* window, QWidget* of, QRect box) {
  const QImage shot = window->grab().toImage();
  const QRect inWindow(of->mapTo(window, box.topLeft()), box.size());
  int red = 0;
  for (int y = inWindow.top(); y <= inWindow.bottom(); ++y) {
    for (int x = inWindow.left(); x <= inWindow.right(); ++x) {
      red += shot.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    }
  }
  return red;
}

// Holds Qt's shared pool of threads to one thread, kept busy until letGo():
// a job started meanwhile cannot run until then.
class HeldPool {
 public:
  HeldPool() : pool_(QThreadPool::globalInstance()) {
    pool_->waitForDone();
    threads_ = pool_->maxThreadCount();
    pool_->setMaxThreadCount(1);
    pool_->start([this] { waitedInVain_ = !go_.tryAcquire(1, 5000); });
  }
  ~HeldPool() { letGo(); }
  // Lets the pool go and waits for its jobs; false if the thread held it
  // until its time ran out, as when the test waited for a job held behind it.
  bool letGo() {
    if (!released_) {
      released_ = true;
      go_.release();
      pool_->waitForDone();
      pool_->setMaxThreadCount(threads_);
    }
    return !waitedInVain_;
  }

 private:
  QThreadPool* pool_;
  int threads_ = 0;
  QSemaphore go_;
  bool waitedInVain_ = false;
  bool released_ = false;
};

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    QAccessibleInterface* child = parent->child(i);
    if (child && child->text(QAccessible::Name) == name) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

class TestDrawn : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tk::installAccessibility(); }
  void manyWritesOneRepaint();
  void stackingAsDesigned_data();
  void stackingAsDesigned();
  void hiddenNeitherPaintedNorClicked();
  void shownWithWhatWasWrittenWhileHidden();
  void accessibleChildren();
  void pointerFollowsTheControlUnder_data();
  void pointerFollowsTheControlUnder();
  void pointerFollowsAControlMovingUnderAStillHand();
  void panelInsideFoundAmongOtherWidgets();
  void pictureDrawnAheadThenResized();
  void pictureDestroyedWhileBeingDrawn();
  void paintDoesNotWaitForThePicture();
};

// Writing Left and then Top of 99 labels repaints their container once,
// covering where they stood and where they stand, and not what lies away
// from them, nor the panel's frame beneath.
void TestDrawn::manyWritesOneRepaint() {
  tk::Form form(formDesign());
  tk::Panel panel(form, tk::PanelDesign{.name = QStringLiteral("Area"),
                                        .box = {0, 0, 6000, 4500},
                                        .backColour = tk::rgb(255, 255, 192)});
  tk::LabelDesign still = labelDesign(QStringLiteral("fermo"), true);
  still.box = {4500, 3600, 0, 0};
  tk::Label away(panel, still);
  std::vector<std::unique_ptr<tk::Label>> labels;
  for (int i = 0; i < 99; ++i) {
    tk::LabelDesign design = labelDesign(QString::number(i), true);
    design.box = {float(300 + 15 * i), float(300 + 10 * i), 0, 0};
    labels.push_back(std::make_unique<tk::Label>(panel, design));
  }
  PaintWatch watch(panel.host());
  PaintWatch frame(panel.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QTRY_VERIFY(watch.paints > 0);  // first shown
  settle();
  watch.reset();
  frame.reset();

  QRegion covered;
  for (auto& label : labels) {
    const QRect before = label->geometry();
    label->setLeft(label->Left() + 45);
    label->setTop(label->Top() + 30);
    covered += before;
    covered += label->geometry();
  }
  QCOMPARE(watch.paints, 0);  // nothing is painted while the tick runs
  QTRY_VERIFY(watch.paints > 0);
  settle();
  QCOMPARE(watch.paints, 1);
  QCOMPARE(watch.painted.intersected(covered), covered);
  QVERIFY(!watch.painted.intersects(away.geometry()));
  QCOMPARE(frame.paints, 0);
  // Where the labels stood, the inside shows the panel's own colour.
  const QImage inside = panel.host()->grab().toImage();
  QCOMPARE(inside.pixelColor(labels[0]->geometry().topLeft() - QPoint(1, 1)),
           QColor(255, 255, 192));

  // A write that changes no pixel costs nothing.
  watch.reset();
  labels[0]->setLeft(labels[0]->Left() + 1);
  settle();
  QCOMPARE(watch.paints, 0);
}

void TestDrawn::stackingAsDesigned_data() {
  QTest::addColumn<bool>("madeAfterPanel");
  QTest::newRow("label made before the panel: under it") << false;
  QTest::newRow("label made after the panel: under it too") << true;
}

// As in the classic toolkit: a panel lies above every drawn control of its
// window, whatever the order they were made in, and a click goes to the
// topmost control that takes clicks; an ellipse lets it through.
void TestDrawn::stackingAsDesigned() {
  QFETCH(bool, madeAfterPanel);
  tk::Form form(formDesign());
  const tk::Box overPanel = {600, 1050, 0, 0};
  std::unique_ptr<tk::Label> word;
  if (!madeAfterPanel) {
    word = std::make_unique<tk::Label>(form, redWord("Parola", overPanel));
  }
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Area"), .box = {900, 900, 3000, 2400}});
  tk::Label inside(panel, labelDesign(QStringLiteral("dentro"), true));
  inside.setLeft(0);
  inside.setTop(0);
  if (madeAfterPanel) {
    word = std::make_unique<tk::Label>(form, redWord("Parola", overPanel));
  }
  tk::Ellipse cloud(form, tk::ShapeDesign{.name = QStringLiteral("Nuvola"), .box = overPanel});
  cloud.setWidth(word->Width());
  cloud.setHeight(word->Height());
  QVERIFY(word->geometry().intersects(panel.widget()->geometry()));
  QStringList clicks;
  word->onClick = [&] { clicks << QStringLiteral("Parola"); };
  inside.onClick = [&] { clicks << QStringLiteral("dentro"); };
  form.onClick = [&] { clicks << QStringLiteral("finestra"); };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));

  // The part of the word outside the panel shows; the panel hides the rest.
  const QRect panelBox = panel.widget()->geometry();
  const QRect outside(word->geometry().left(), word->geometry().top(),
                      panelBox.left() - word->geometry().left(), word->geometry().height());
  QVERIFY(!outside.isEmpty());
  QTRY_VERIFY(redPixels(form.widget(), form.host(), outside) > 20);
  QCOMPARE(redPixels(form.widget(), form.host(), word->geometry().intersected(panelBox)), 0);
  // The word lies under the label inside the panel, and the ellipse over the
  // word lets the click through to the panel.
  QVERIFY(word->geometry().contains(place::centreOf(inside) - form.host()->pos()));
  QTest::mouseClick(place::windowOf(inside), Qt::LeftButton, {}, place::centreOf(inside));
  QCOMPARE(clicks, QStringList({QStringLiteral("dentro")}));
}

void TestDrawn::hiddenNeitherPaintedNorClicked() {
  tk::Form form(formDesign());
  tk::Label word(form, redWord("Parola", {600, 600, 0, 0}));
  int wordClicks = 0;
  int windowClicks = 0;
  word.onClick = [&] { ++wordClicks; };
  form.onClick = [&] { ++windowClicks; };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  const QRect box = word.geometry();
  QTRY_VERIFY(redPixels(form.widget(), form.host(), box) > 100);
  QTest::mouseClick(place::windowOf(word), Qt::LeftButton, {}, place::centreOf(word));
  QCOMPARE(wordClicks, 1);

  word.setVisible(false);
  QTRY_COMPARE(redPixels(form.widget(), form.host(), box), 0);
  QTest::mouseClick(place::windowOf(word), Qt::LeftButton, {}, place::centreOf(word));
  QCOMPARE(wordClicks, 1);
  QCOMPARE(windowClicks, 1);  // the click reached the window beneath

  word.setVisible(true);
  QTRY_VERIFY(redPixels(form.widget(), form.host(), box) > 100);
}

// A hidden label written to several times shows at the size of what it
// shows, painted and clicked all over, as if measured on every write.
void TestDrawn::shownWithWhatWasWrittenWhileHidden() {
  tk::LabelDesign design = redWord("Parola", {600, 600, 0, 0});
  design.visible = false;
  tk::Form form(formDesign());
  tk::Label word(form, design);
  int clicks = 0;
  word.onClick = [&] { ++clicks; };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  const QRect small = word.geometry();

  word.setCaption(QStringLiteral("MMMMMM"));
  word.setFontSize(40);
  word.setFontBold(false);
  word.setFontBold(true);
  word.setVisible(true);
  const QRect big = word.geometry();
  QVERIFY(big.width() > small.width() * 3 / 2);
  QVERIFY(form.host()->rect().contains(big));
  QVERIFY(big.height() > small.height());
  // The part beyond the first box is painted too, and it takes clicks.
  const QRect beyond(small.right() + 1, big.top(), big.right() - small.right(), big.height());
  QTRY_VERIFY(redPixels(form.widget(), form.host(), beyond) > 100);
  QTest::mouseClick(place::windowOf(word), Qt::LeftButton, {},
                    place::of(word, QPoint(small.width() + 10, big.height() / 2)));
  QCOMPARE(clicks, 1);
  const QFontMetricsF metrics(word.font());
  QCOMPARE(big.width(), int(std::ceil(metrics.horizontalAdvance(word.Caption()))));
}

// Each drawn control is a child of its container for a screen reader, with
// its role, its name, whether it shows and where it is on the screen.
void TestDrawn::accessibleChildren() {
  tk::Form form(formDesign());
  tk::Panel panel(form, tk::PanelDesign{.name = QStringLiteral("Area"),
                                        .description = QStringLiteral("Area"),
                                        .box = {3000, 300, 2400, 1500}});
  tk::Label si(panel, labelDesign(QStringLiteral("SI"), true));
  tk::Label hidden(form, labelDesign(QStringLiteral("nascosto"), true));
  hidden.setVisible(false);
  tk::Image picture(form, tk::ImageDesign{.name = QStringLiteral("Tobbo"),
                                          .box = {300, 1500, 1500, 1500},
                                          .picture = QStringLiteral(":/assets/tobbo-sorride.svg"),
                                          .description = QStringLiteral("Tobbo sorridente"),
                                          .stretch = true});
  tk::Ellipse cloud(form, tk::ShapeDesign{.name = QStringLiteral("Nuvola"),
                                          .description = QStringLiteral("Nuvoletta"),
                                          .box = {2000, 3000, 1500, 600}});
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));

  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form.host());
  QVERIFY(client);
  struct Expected {
    tk::Drawn* control;
    QString name;
    QAccessible::Role role;
  };
  for (const Expected& e :
       {Expected{&hidden, QStringLiteral("nascosto"), QAccessible::StaticText},
        Expected{&picture, QStringLiteral("Tobbo sorridente"), QAccessible::Graphic},
        Expected{&cloud, QStringLiteral("Nuvoletta"), QAccessible::Graphic}}) {
    QAccessibleInterface* child = childNamed(client, e.name);
    QVERIFY2(child, qPrintable(e.name));
    QCOMPARE(child->role(), e.role);
    QCOMPARE(child->parent(), client);
    QCOMPARE(client->child(client->indexOfChild(child)), child);
    QCOMPARE(child->state().invisible, !e.control->Visible());
    QCOMPARE(child->rect(), QRect(form.host()->mapToGlobal(e.control->geometry().topLeft()),
                                  e.control->geometry().size()));
    QCOMPARE(tk::accessibleOf(*e.control), child);
  }
  // The label in the panel is a child of the panel's inside.
  QVERIFY(!childNamed(client, QStringLiteral("SI")));
  QAccessibleInterface* inside = QAccessible::queryAccessibleInterface(panel.host());
  QAccessibleInterface* yes = childNamed(inside, QStringLiteral("SI"));
  QVERIFY(yes);
  QCOMPARE(yes->role(), QAccessible::StaticText);
  QVERIFY(!yes->state().invisible);
  // A text or a picture that answers a click is a push button to press; a
  // shape never answers one.
  si.onClick = [] {};
  picture.onClick = [] {};
  cloud.onClick = [] {};
  QCOMPARE(yes->role(), QAccessible::Button);
  QCOMPARE(tk::accessibleOf(picture)->role(), QAccessible::Button);
  QCOMPARE(tk::accessibleOf(cloud)->role(), QAccessible::Graphic);
  QCOMPARE(client->childAt(yes->rect().center().x(), yes->rect().center().y()),
           QAccessible::queryAccessibleInterface(panel.widget()));
  QCOMPARE(inside->childAt(yes->rect().center().x(), yes->rect().center().y()), yes);

  // What is read follows what is written.
  si.setCaption(QStringLiteral("SI SI"));
  QCOMPARE(yes->text(QAccessible::Name), QStringLiteral("SI SI"));
  si.setLeft(si.Left() + 150);
  QCOMPARE(yes->rect().topLeft(), panel.host()->mapToGlobal(si.geometry().topLeft()));
  si.setVisible(false);
  QVERIFY(yes->state().invisible);
  QVERIFY(yes->state().offscreen);
  // A hidden panel hides what it holds.
  si.setVisible(true);
  panel.setVisible(false);
  QVERIFY(yes->state().invisible);
}

void TestDrawn::pointerFollowsTheControlUnder_data() {
  QTest::addColumn<QString>("over");
  QTest::addColumn<int>("shape");
  QTest::newRow("panel") << "panel" << int(Qt::CrossCursor);
  QTest::newRow("label in the panel, default pointer") << "plain" << int(Qt::CrossCursor);
  QTest::newRow("label in the panel, icon pointer") << "icon" << int(Qt::BitmapCursor);
  QTest::newRow("window's label under the panel") << "under" << int(Qt::CrossCursor);
  QTest::newRow("ellipse over the icon label") << "cloud" << int(Qt::BitmapCursor);
  QTest::newRow("window background") << "background" << int(Qt::ArrowCursor);
}

void TestDrawn::pointerFollowsTheControlUnder() {
  QFETCH(QString, over);
  QFETCH(int, shape);
  tk::Form form(formDesign());
  tk::Panel panel(form, tk::PanelDesign{.name = QStringLiteral("Area"),
                                        .box = {1500, 1500, 4200, 2700},
                                        .pointer = tk::MousePointer::Crosshair});
  tk::LabelDesign plainDesign = labelDesign(QStringLiteral("SI"), true);
  plainDesign.box = {150, 150, 0, 0};
  tk::Label plain(panel, plainDesign);
  tk::LabelDesign iconDesign = labelDesign(QStringLiteral("56"), true);
  iconDesign.box = {1500, 150, 0, 0};
  iconDesign.pointer = tk::MousePointer::Icon;
  tk::Label icon(panel, iconDesign);
  tk::LabelDesign overDesign = labelDesign(QStringLiteral("Info"), true);
  overDesign.box = {1650, 3000, 0, 0};
  tk::Label overPanel(form, overDesign);
  tk::Ellipse cloud(
      form, tk::ShapeDesign{.name = QStringLiteral("Nuvola"), .box = {3000, 1650, 600, 300}});
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QVERIFY(panel.widget()->geometry().contains(overPanel.geometry()));

  QPoint at;
  if (over == QStringLiteral("panel")) {
    at = place::of(panel, QPoint(panel.widget()->width() - 5, 5));
  } else if (over == QStringLiteral("plain")) {
    at = place::centreOf(plain);
  } else if (over == QStringLiteral("icon")) {
    at = place::centreOf(icon);
  } else if (over == QStringLiteral("under")) {
    at = place::centreOf(overPanel);
  } else if (over == QStringLiteral("cloud")) {
    at = place::centreOf(cloud);
    QVERIFY(QRect(place::of(icon, QPoint()), icon.geometry().size()).contains(at));
  } else {
    at = QPoint(5, form.widget()->height() - 5);
  }
  // From somewhere else to the point, as a hand moves.
  QWindow* window = form.widget()->windowHandle();
  QTest::mouseMove(window, QPoint(2, 2));
  QTest::mouseMove(window, at);
  QWidget* under = form.widget()->childAt(at);
  QVERIFY(under);
  QCOMPARE(int(under->cursor().shape()), shape);
  if (shape == int(Qt::BitmapCursor)) {
    QCOMPARE(under->cursor().pixmap().toImage(),
             tk::cursorFor(tk::MousePointer::Icon).pixmap().toImage());
  }
}

// A thought that flies under a pointer standing still shows its pointer, and
// the play area's comes back once it has flown on.
void TestDrawn::pointerFollowsAControlMovingUnderAStillHand() {
  tk::Form form(formDesign());
  tk::Panel panel(form, tk::PanelDesign{.name = QStringLiteral("Area"),
                                        .box = {1500, 1500, 4200, 2700},
                                        .pointer = tk::MousePointer::Crosshair});
  tk::LabelDesign design = labelDesign(QStringLiteral("56"), true);
  design.box = {1500, 150, 0, 0};
  design.pointer = tk::MousePointer::Icon;
  tk::Label thought(panel, design);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  const QPoint at = place::centreOf(thought);
  QWindow* window = form.widget()->windowHandle();
  QTest::mouseMove(window, QPoint(2, 2));
  QTest::mouseMove(window, at);
  QWidget* under = form.widget()->childAt(at);
  QVERIFY(under);
  QCOMPARE(under->cursor().shape(), Qt::BitmapCursor);

  thought.setLeft(thought.Left() + 1500);
  QTRY_COMPARE(under->cursor().shape(), Qt::CrossCursor);
  thought.setLeft(thought.Left() - 1500);
  QTRY_COMPARE(under->cursor().shape(), Qt::BitmapCursor);
}

// A panel whose frame holds another widget ahead of its inside: what lies
// inside is found by being a surface, not by coming first.
void TestDrawn::panelInsideFoundAmongOtherWidgets() {
  tk::Form form(formDesign());
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Area"), .box = {1500, 1500, 4200, 2700}});
  tk::LabelDesign design = labelDesign(QStringLiteral("56"), true);
  design.box = {1500, 150, 0, 0};
  tk::Label thought(panel, design);
  int clicks = 0;
  thought.onClick = [&] { ++clicks; };
  auto* other = new QWidget(panel.widget());
  other->hide();
  other->lower();  // first among the frame's children
  QCOMPARE(panel.widget()->children().constFirst(), other);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));

  QTest::mouseClick(place::windowOf(thought), Qt::LeftButton, {}, place::centreOf(thought));
  QCOMPARE(clicks, 1);
  // A finger just beside the number, inside the panel.
  tk::Surface* window = form.host();
  const QPoint beside = window->mapFrom(form.widget(), place::of(thought, QPoint(-3, -3)));
  QCOMPARE(window->touchTargetAt(beside).control, &thought);
}

namespace {
tk::ImageDesign stretchedTobbo(tk::Box box) {
  return tk::ImageDesign{.name = QStringLiteral("Tobbo"),
                         .box = box,
                         .picture = QStringLiteral(":/assets/tobbo-sorride.svg"),
                         .stretch = true};
}
}  // namespace

// A picture starts being drawn as its window is laid out for showing; when
// its size changes before the window is first painted, it shows drawn at
// the size it has then.
void TestDrawn::pictureDrawnAheadThenResized() {
  tk::Form form(formDesign());
  tk::Image picture(form, stretchedTobbo({300, 300, 1335, 1995}));
  form.host()->drawAhead();
  picture.setWidth(2415);
  picture.setHeight(3585);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));

  const qreal ratio = form.host()->devicePixelRatioF();
  const QSize size = picture.geometry().size();
  QCOMPARE(size, QSize(161, 239));
  QSvgRenderer renderer(picture.picture());
  QPixmap expected(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
  expected.setDevicePixelRatio(ratio);
  expected.fill(Qt::transparent);
  QPainter painter(&expected);
  painter.drawImage(QPointF(), tk::svgImage(renderer, size, ratio));
  painter.end();
  QTRY_COMPARE(place::drawnAlone(picture).toImage().convertToFormat(QImage::Format_ARGB32),
               expected.toImage().convertToFormat(QImage::Format_ARGB32));
}

// A picture that goes while it is still being drawn on another thread does
// not wait for the drawing: here the drawing cannot even start until the
// picture has gone.
void TestDrawn::pictureDestroyedWhileBeingDrawn() {
  HeldPool pool;
  {
    tk::Form form(formDesign());
    auto picture = std::make_unique<tk::Image>(form, stretchedTobbo({300, 300, 1380, 2040}));
    form.host()->drawAhead();
    picture.reset();
  }
  QVERIFY(pool.letGo());
}

// A window painted while its picture is still being drawn on another thread
// shows the rest at once, without waiting, and the picture once it arrives:
// here the drawing cannot even start until the window has been painted.
void TestDrawn::paintDoesNotWaitForThePicture() {
  HeldPool pool;
  tk::Form form(formDesign());
  tk::Image picture(form, stretchedTobbo({300, 300, 1380, 2040}));
  form.host()->drawAhead();
  PaintWatch watch(form.host());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QTRY_VERIFY(watch.paints > 0);
  const QImage before = place::drawnAlone(picture).toImage();
  bool blank = true;
  for (int y = 0; y < before.height() && blank; ++y) {
    for (int x = 0; x < before.width() && blank; ++x) {
      blank = before.pixelColor(x, y).alpha() == 0;
    }
  }
  QVERIFY(blank);
  watch.reset();
  QVERIFY(pool.letGo());
  QTRY_VERIFY(watch.painted.contains(picture.geometry()));

  const qreal ratio = form.host()->devicePixelRatioF();
  QSvgRenderer renderer(picture.picture());
  const QImage drawn = tk::svgImage(renderer, picture.geometry().size(), ratio);
  QCOMPARE(place::drawnAlone(picture).toImage().convertToFormat(QImage::Format_ARGB32),
           drawn.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(TestDrawn)
#include "tst_drawn.moc"
