// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "toolkit/colour.h"
#include "toolkit/controlarray.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/pointer.h"
#include "toolkit/twips.h"

#include "tests/place.h"
#include "tests/toolkitfixture.h"

using namespace fixture;

// Exercises the toolkit's controls on small forms: geometry in twips against whole pixels,
// auto-sizing, control arrays, clicks, colours, cursors and panels. A slot ending in _data fills a
// table, and the test of the same name runs once for each row, fetching its columns by name. Tests
// that need controls build their own form and declare it first, so the controls on it are
// destroyed before it. Those that click, or measure a panel on screen, show the form and wait
// until it is exposed before they go on.
class TestControls : public QObject {
  Q_OBJECT

 private slots:
  void geometryReadsBackAsWritten_data();
  void geometryReadsBackAsWritten();
  void widgetPlacedInWholePixels();
  void twipsRoundToNearestPixel_data();
  void twipsRoundToNearestPixel();
  void autoSizeMeasuresAgainOnEachWrite_data();
  void autoSizeMeasuresAgainOnEachWrite();
  void autoSizeMatchesDesignFont();
  void labelWithoutAutoSizeWraps();
  void arrayCopyTakesEveryDesignPropertyHidden();
  void arrayUnloadFreesTheIndex();
  void clicksReachVisibleControlsOnly_data();
  void clicksReachVisibleControlsOnly();
  void arrayClickGivesTheIndex();
  void colours_data();
  void colours();
  void pointers();
  void panelClipsAndOffsetsItsControls();
};

// Values that a detour through pixels would damage. 7 twips is under half a pixel, 0.1 has no
// exact binary form, and 1.0e9 twips is about 66.7 million pixels, beyond the 1 << 24 at which
// pixel values stop.
void TestControls::geometryReadsBackAsWritten_data() {
  QTest::addColumn<float>("value");
  QTest::newRow("zero") << 0.0f;
  QTest::newRow("negative") << -240.0f;
  QTest::newRow("fraction") << 4320.5f;
  QTest::newRow("tenth") << 0.1f;
  // 10830 / 3 is 3610 exactly, a whole number of twips but 240.67 pixels, so rounding to a pixel
  // and back would give 3615.
  QTest::newRow("third") << float(10830.0 / 3);
  QTest::newRow("below a pixel") << 7.0f;
  QTest::newRow("far outside") << 1.0e9f;
  QTest::newRow("far negative") << -1.0e9f;
}

void TestControls::geometryReadsBackAsWritten() {
  QFETCH(float, value);
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("Testo"), false));
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Pannello"), .box = {0, 0, 3000, 1500}});
  // Both kinds of control go through the same tk::Control setters, so one loop covers them.
  for (tk::Control* control : std::initializer_list<tk::Control*>{&label, &panel}) {
    control->setLeft(value);
    control->setTop(value);
    control->setWidth(value);
    control->setHeight(value);
    // QCOMPARE on two floats accepts a small relative difference; comparing bits() instead lets no
    // rounding pass.
    QCOMPARE(bits(control->Left()), bits(value));
    QCOMPARE(bits(control->Top()), bits(value));
    QCOMPARE(bits(control->Width()), bits(value));
    QCOMPARE(bits(control->Height()), bits(value));
  }
}

// The rounded edges give the size: left 4560 / 15 = 304 and right (4560 + 5895) / 15 = 697 make a
// width of 393. The top, 3847.4 / 15 = 256.49, rounds down to 256.
void TestControls::widgetPlacedInWholePixels() {
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("Testo"), false));
  label.setLeft(4560);
  label.setTop(3847.4f);
  label.setWidth(5895);
  label.setHeight(-30);
  // 15 twips to a pixel; both edges rounded; a negative size draws nothing.
  QCOMPARE(label.geometry(), QRect(304, 256, 393, 0));
  // Each write places its own axis again and keeps the other.
  label.setLeft(7.6f);
  // The left edge is 0.51 pixels and goes to 1, the right edge is 393.51 and goes to 394, so the
  // width stays 393.
  QCOMPARE(label.geometry(), QRect(1, 256, 393, 0));
  label.setHeight(22.6f);
  // Top 256.49 gives 256 and bottom (3847.4 + 22.6) / 15 = 258, hence 2 pixels.
  QCOMPARE(label.geometry(), QRect(1, 256, 393, 2));
  label.setTop(-7.5f);
  // -7.5 twips is exactly minus half a pixel and rounds away from zero to -1; the bottom, 15.1
  // twips, rounds to 1, so the height is still 2.
  QCOMPARE(label.geometry(), QRect(1, -1, 393, 2));
  label.setWidth(-1);
  QCOMPARE(label.geometry(), QRect(1, -1, 0, 2));
  // A box one pixel wide moves by a whole pixel without changing size: at 7.4 its edges round to 0
  // and 1, at 7.6 to 1 and 2.
  QCOMPARE(tk::pixelBox(7.4f, 0, 15, 15), QRect(0, 0, 1, 1));
  QCOMPARE(tk::pixelBox(7.6f, 0, 15, 15), QRect(1, 0, 1, 1));
}

// Halves round away from zero, and results stay within plus or minus 1 << 24. The 7.5 row tells
// this from rounding halves to even, which would give 0 for 0.5 pixels.
void TestControls::twipsRoundToNearestPixel_data() {
  QTest::addColumn<double>("twips");
  QTest::addColumn<int>("pixels");
  const int limit = 1 << 24;
  QTest::newRow("zero") << 0.0 << 0;
  QTest::newRow("below half") << 7.4999 << 0;
  QTest::newRow("half up") << 7.5 << 1;
  QTest::newRow("one and a half up") << 22.5 << 2;
  QTest::newRow("minus half away") << -7.5 << -1;
  QTest::newRow("minus below half") << -7.4999 << 0;
  QTest::newRow("minus one and a half away") << -22.5 << -2;
  QTest::newRow("design width") << 10830.0 << 722;
  QTest::newRow("float third") << double(float(10830.0 / 3)) << 241;
  // This is the limit less a quarter of a pixel, so it reaches the limit by rounding and not by
  // being cut off.
  QTest::newRow("just under the limit") << (limit - 0.25) * 15 << limit;
  QTest::newRow("far outside") << 1.0e12 << limit;
  QTest::newRow("far negative") << -1.0e12 << -limit;
  QTest::newRow("infinite") << double(INFINITY) << limit;
  QTest::newRow("minus infinite") << -double(INFINITY) << -limit;
  // Converting NaN to an int is undefined in C++, so the conversion has to settle on a value
  // itself; 0 is the one expected.
  QTest::newRow("not a number") << double(NAN) << 0;
}

void TestControls::twipsRoundToNearestPixel() {
  QFETCH(double, twips);
  QFETCH(int, pixels);
  QCOMPARE(tk::twipsToPixels(twips), pixels);
}

// The write column picks the branch of the switch in the test: 0 caption, 1 font size, 2 bold.
// Each write is tried on a shown and on a hidden label, since a hidden one must be measured too.
void TestControls::autoSizeMeasuresAgainOnEachWrite_data() {
  QTest::addColumn<int>("write");
  QTest::addColumn<bool>("hidden");
  QTest::newRow("caption") << 0 << false;
  QTest::newRow("font size") << 1 << false;
  QTest::newRow("bold") << 2 << false;
  QTest::newRow("caption, hidden") << 0 << true;
  QTest::newRow("font size, hidden") << 1 << true;
  QTest::newRow("bold, hidden") << 2 << true;
}

void TestControls::autoSizeMeasuresAgainOnEachWrite() {
  QFETCH(int, write);
  QFETCH(bool, hidden);
  tk::Form form(formDesign());
  tk::LabelDesign design = labelDesign(QStringLiteral("contarelle"), true);
  design.visible = !hidden;
  tk::Label label(form, design);
  // Fractional positions, so that a resize which also rounded or moved the label would show in the
  // bit comparisons at the end.
  label.setLeft(1234.5f);
  label.setTop(-321.25f);
  const float width = label.Width();
  const float height = label.Height();

  // These three start as the design's text and font. The switch changes one of them together with
  // the label, so they describe the label after the write.
  QString caption = QStringLiteral("contarelle");
  float points = 24;
  bool bold = false;
  switch (write) {
    case 0:
      caption = QStringLiteral("le contarelle");
      label.setCaption(caption);
      break;
    case 1:
      points = 36;
      label.setFontSize(points);
      break;
    default:
      bold = true;
      label.setFontBold(bold);
  }

  // The expected size is measured here independently of the label: text width and line height in
  // pixels, each rounded up, then times 15 for twips.
  const QFontMetricsF metrics(tk::designFont(QStringLiteral("Arial"), points, bold));
  QCOMPARE(label.Width(), float(std::ceil(metrics.horizontalAdvance(caption)) * 15));
  QCOMPARE(label.Height(), float(std::ceil(metrics.height()) * 15));
  QVERIFY(label.Width() > width);
  // Only a larger font makes the line taller; a longer caption or bold text widens the label and
  // leaves its height alone.
  QVERIFY(write == 0 || write == 2 ? label.Height() == height : label.Height() > height);
  QCOMPARE(bits(label.Left()), bits(1234.5f));
  QCOMPARE(bits(label.Top()), bits(-321.25f));
  QCOMPARE(label.geometry(),
           tk::pixelBox(label.Left(), label.Top(), label.Width(), label.Height()));
}

void TestControls::autoSizeMatchesDesignFont() {
  // "NO" in 24-point Arial is 48 x 36 pixels: a missing or substituted font shows here.
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("NO"), true));
  // 48 x 15 = 720 and 36 x 15 = 540 twips.
  QCOMPARE(label.Width(), 720.0f);
  QCOMPARE(label.Height(), 540.0f);
  // QFontInfo reports the font the system really matched, where QFont would only repeat the family
  // that was asked for.
  QCOMPARE(QFontInfo(label.font()).family(), QStringLiteral("Liberation Sans"));
}

// Without auto-size a longer caption must leave the designed 1500 x 600 box as it is, and the text
// wraps inside it.
void TestControls::labelWithoutAutoSizeWraps() {
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("corto"), false));
  label.setCaption(QStringLiteral("un testo molto lungo che non sta su una riga sola"));
  QCOMPARE(label.Width(), 1500.0f);
  QCOMPARE(label.Height(), 600.0f);
  QVERIFY(label.wordWrap());
}

void TestControls::arrayCopyTakesEveryDesignPropertyHidden() {
  tk::Form form(formDesign());
  tk::Panel panel(
      form, tk::PanelDesign{.name = QStringLiteral("Pannello"), .box = {600, 600, 3000, 1500}});
  tk::LabelDesign design = labelDesign(QStringLiteral("Numero"), true);
  design.fontName = QStringLiteral("Arial");
  design.fontSize = 15.75f;
  design.fontBold = true;
  design.foreColour = tk::rgb(128, 0, 128);
  design.alignment = tk::Alignment::Right;
  design.pointer = tk::MousePointer::Icon;
  design.pointerPicture = QStringLiteral(":/assets/stella.svg");
  // The model is visible, so a hidden copy can only be the work of load().
  design.visible = true;
  tk::ControlArray<tk::Label, tk::LabelDesign> array(QStringLiteral("Numero"));
  array.add(0, panel, design);
  // Moved after add(), so the copy must take the model's present position and not the one in the
  // design.
  array(0).setLeft(4320.25f);

  array.load(7);
  QVERIFY(array.exists(7));
  const tk::Label& model = array(0);
  const tk::Label& copy = array(7);
  QCOMPARE(copy.name(), QStringLiteral("Numero(7)"));
  // Addresses are compared: the copy must sit in the very same container, here the panel and not
  // the form.
  QCOMPARE(&copy.container(), &model.container());
  QCOMPARE(copy.container().host(), panel.host());
  // A loaded copy is drawn over everything its container held before.
  QCOMPARE(panel.inside()->controls().back(), &copy);
  QCOMPARE(bits(copy.Left()), bits(4320.25f));
  QCOMPARE(copy.Top(), model.Top());
  QCOMPARE(copy.Width(), model.Width());
  QCOMPARE(copy.Height(), model.Height());
  QCOMPARE(copy.Caption(), model.Caption());
  QCOMPARE(copy.fontName(), model.fontName());
  QCOMPARE(copy.FontSize(), model.FontSize());
  QCOMPARE(copy.FontBold(), model.FontBold());
  QCOMPARE(copy.ForeColor(), model.ForeColor());
  QCOMPARE(copy.alignment(), model.alignment());
  QCOMPARE(copy.autoSize(), model.autoSize());
  QCOMPARE(copy.mousePointer(), model.mousePointer());
  QCOMPARE(copy.pointerPicture(), model.pointerPicture());
  QVERIFY(!copy.Visible());
  QVERIFY(!copy.showing());
  QVERIFY(model.Visible());
}

void TestControls::arrayUnloadFreesTheIndex() {
  tk::Form form(formDesign());
  tk::ControlArray<tk::Label, tk::LabelDesign> array(QStringLiteral("Numero"));
  array.add(0, form, labelDesign(QStringLiteral("Numero"), true));
  array.load(1);
  array(1).setCaption(QStringLiteral("56"));
  array(1).setVisible(true);
  const tk::Surface* surface = form.host();
  // The model and element 1. Element 5, loaded next, stays hidden, so it adds to count() but would
  // not be drawn.
  QCOMPARE(surface->drawnControls().size(), std::size_t(2));
  array.load(5);
  QCOMPARE(array.count(), std::size_t(3));
  array.unload(5);
  array.unload(1);
  QVERIFY(!array.exists(1));
  QVERIFY(!array.exists(5));
  // Indexes that were never loaded, a negative one and the largest 16-bit one among them, answer
  // false.
  QVERIFY(!array.exists(-1));
  QVERIFY(!array.exists(32767));
  QCOMPARE(array.count(), std::size_t(1));
  // Its container no longer draws it.
  QCOMPARE(surface->drawnControls().size(), std::size_t(1));
  QCOMPARE(surface->drawnControls().front(), &array(0));
  array.load(1);
  // A reloaded index starts again from the model: the "56" written to the earlier element 1 is
  // gone.
  QCOMPARE(array(1).Caption(), QStringLiteral("Numero"));
  array.unload(0);  // the model cannot go
  QVERIFY(array.exists(0));
}

void TestControls::clicksReachVisibleControlsOnly_data() {
  QTest::addColumn<bool>("picture");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<int>("clicks");
  QTest::newRow("visible label") << false << true << 1;
  QTest::newRow("hidden label") << false << false << 0;
  QTest::newRow("visible picture") << true << true << 1;
  QTest::newRow("hidden picture") << true << false << 0;
}

// Label and picture share one counter, so a click that reached the other control by mistake would
// be counted as well.
void TestControls::clicksReachVisibleControlsOnly() {
  QFETCH(bool, picture);
  QFETCH(bool, visible);
  QFETCH(int, clicks);
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("SI"), true));
  tk::Image image(form, tk::ImageDesign{.name = QStringLiteral("Tobbo"),
                                        .box = {0, 1500, 1500, 1500},
                                        .picture = QStringLiteral(":/assets/tobbo-sorride.svg"),
                                        .stretch = true});
  int count = 0;
  label.onClick = [&] { ++count; };
  image.onClick = [&] { ++count; };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // The cast gives both branches of the conditional a common type; a Label and an Image have none
  // of their own.
  tk::Control& target = picture ? static_cast<tk::Control&>(image) : label;
  target.setVisible(visible);
  QTest::mouseClick(place::windowOf(target), Qt::LeftButton, {}, place::of(target, QPoint(5, 5)));
  // The right button must add nothing: a visible target ends at 1, not 2.
  QTest::mouseClick(place::windowOf(target), Qt::RightButton, {}, place::of(target, QPoint(5, 5)));
  QCOMPARE(count, clicks);
}

void TestControls::arrayClickGivesTheIndex() {
  tk::Form form(formDesign());
  tk::ControlArray<tk::Label, tk::LabelDesign> array(QStringLiteral("Numero"));
  array.add(0, form, labelDesign(QStringLiteral("Numero"), true));
  QList<int> clicked;
  QList<bool> leftAtOnce;
  array.onClick = [&](std::int16_t index) {
    clicked.append(index);
    // The address is taken before unload(), because afterwards the index no longer leads to the
    // element.
    tk::Label* element = &array(index);
    array.unload(index);  // a handler may unload the very element clicked
    // It leaves its container at once; the rest of its own click still runs.
    const std::vector<tk::Drawable*> drawn = form.host()->drawnControls();
    // Three things hold inside the handler after unload(): the container does not draw the
    // element, no child object bears its name, and its caption can still be read.
    leftAtOnce.append(std::find(drawn.begin(), drawn.end(), element) == drawn.end() &&
                      !form.host()->findChild<QObject*>(array.elementName(index)) &&
                      element->Caption() == QStringLiteral("Numero"));
  };
  // Loaded as 2 and then -5, so stacking by load order and stacking by index give different
  // answers.
  array.load(2);
  array.load(-5);
  // load() leaves a copy hidden, and a hidden control takes no click.
  array(2).setVisible(true);
  array(-5).setVisible(true);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // Both copies stand on element 0; the later loaded is on top, and once it
  // is unloaded the other one is.
  const QPoint centre = place::centreOf(array(2));
  QCOMPARE(place::centreOf(array(-5)), centre);
  // Both clicks go to the same point. The first unloads -5, which uncovers 2 for the second; 2 is
  // still loaded when its window is looked up, since only its own click removes it.
  QTest::mouseClick(place::windowOf(array(2)), Qt::LeftButton, {}, centre);
  QTest::mouseClick(place::windowOf(array(2)), Qt::LeftButton, {}, centre);
  QCOMPARE(clicked, QList<int>({-5, 2}));
  QCOMPARE(leftAtOnce, QList<bool>({true, true}));
  QVERIFY(!array.exists(2));
  // Runs whatever events are still queued while the form and the array exist.
  QCoreApplication::processEvents();
}

// A design colour holds blue, green and red from the high byte down: 0x00C0FFFF is blue 192, green
// 255, red 255. With the top bit set, the low part selects a system colour, which is compared with
// the application's palette.
void TestControls::colours_data() {
  QTest::addColumn<quint32>("design");
  QTest::addColumn<QColor>("colour");
  QTest::newRow("blue") << quint32(0x00FF0000) << QColor(0, 0, 255);
  QTest::newRow("pale yellow") << quint32(0x00C0FFFF) << QColor(255, 255, 192);
  QTest::newRow("light cyan") << quint32(0x00FFFFC0) << QColor(192, 255, 255);
  QTest::newRow("dark yellow") << quint32(tk::rgb(128, 128, 0)) << QColor(128, 128, 0);
  QTest::newRow("window background")
      << quint32(0x80000005) << QGuiApplication::palette().color(QPalette::Base);
  QTest::newRow("window text") << quint32(0x80000008)
                               << QGuiApplication::palette().color(QPalette::Text);
}

void TestControls::colours() {
  QFETCH(quint32, design);
  QFETCH(QColor, colour);
  QCOMPARE(tk::toQColor(design), colour);
}

void TestControls::pointers() {
  QCOMPARE(tk::cursorFor(tk::MousePointer::Crosshair).shape(), Qt::CrossCursor);
  const QCursor icon = tk::cursorFor(tk::MousePointer::Icon);
  QCOMPARE(icon.shape(), Qt::BitmapCursor);
  // No picture is given here, so the cursor falls back to a pixmap of its own, 16 x 16.
  QCOMPARE(icon.pixmap().size(), QSize(16, 16));
  const QCursor star =
      tk::cursorFor(tk::MousePointer::Custom, QStringLiteral(":/assets/stella.svg"));
  QCOMPARE(star.shape(), Qt::BitmapCursor);
  QCOMPARE(star.hotSpot(), QPoint(16, 16));
}

void TestControls::panelClipsAndOffsetsItsControls() {
  tk::Form form(formDesign());
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Area"), .box = {1500, 1500, 3000, 1500}});
  tk::Label label(panel, labelDesign(QStringLiteral("NO"), true));
  label.setLeft(0);
  label.setTop(0);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // 1500 / 15 = 100 for the position and the height, 3000 / 15 = 200 for the width; this is the
  // outer box, border included.
  QCOMPARE(panel.widget()->geometry(), QRect(100, 100, 200, 100));
  // Coordinates start inside the border; the inside clips what it holds.
  QCOMPARE(panel.host()->mapTo(panel.widget(), label.geometry().topLeft()),
           QPoint(tk::Panel::kBorderPixels, tk::Panel::kBorderPixels));
  QCOMPARE(panel.host()->size(),
           QSize(200 - 2 * tk::Panel::kBorderPixels, 100 - 2 * tk::Panel::kBorderPixels));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
