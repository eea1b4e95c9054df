/*
 * Drives the toolkit's forms, controls, timers and message box through real Qt widgets and
 * compares what they report with what a program wrote or a user did. A test builds a form of its
 * own, often from the two design helpers, puts controls on it, and then reads results both from
 * the control, in twips, and from the widget beneath, in pixels at 15 twips each. Tests that send
 * clicks or keys first show the form and wait until it is exposed. Handlers count or list events
 * in locals of the test, so the tests share no controls and can run singly.
 */
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <bit>
#include <cmath>

#include "toolkit/button.h"
#include "toolkit/colour.h"
#include "toolkit/controlarray.h"
#include "toolkit/font.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/messagebox.h"
#include "toolkit/panel.h"
#include "toolkit/pointer.h"
#include "toolkit/textbox.h"
#include "toolkit/timer.h"
#include "toolkit/twips.h"

namespace {
// Floats compared bit for bit: QCOMPARE would forgive the last digits.
quint32 bits(float value) {
  // bit_cast compiles only because both types are 32 bits wide. It also tells 0.0f from -0.0f,
  // which compare equal as floats.
  return std::bit_cast<quint32>(value);
}

// The client area of 6000 x 4500 twips is 400 x 300 pixels. formRaisesLoadOnceThenResize checks
// both pairs of numbers, so they must change together.
tk::FormDesign formDesign() {
  tk::FormDesign design;
  design.name = QStringLiteral("Prova");
  design.caption = QStringLiteral("Prova");
  design.clientWidth = 6000;
  design.clientHeight = 4500;
  return design;
}

// The box is 100 x 40 pixels at (20, 30). The font name is left to the design's default, which the
// auto size tests expect to measure as Arial does.
tk::LabelDesign labelDesign(const QString& caption, bool autoSize) {
  tk::LabelDesign design;
  design.name = QStringLiteral("Etichetta");
  design.box = {300, 450, 1500, 600};
  design.caption = caption;
  design.fontSize = 24;
  design.autoSize = autoSize;
  return design;
}
}  // namespace

// Qt Test runs the private slots in the order declared and feeds each test from the slot of the
// same name ending in _data, if there is one. Renaming one of such a pair without the other cuts
// the test off from its rows.
class TestToolkit : public QObject {
  Q_OBJECT

 private slots:
  void geometryReadsBackAsWritten_data();
  void geometryReadsBackAsWritten();
  void widgetPlacedInWholePixels();
  void autoSizeMeasuresAgainOnEachWrite_data();
  void autoSizeMeasuresAgainOnEachWrite();
  void autoSizeMatchesDesignFont();
  void labelWithoutAutoSizeWraps();
  void arrayCopyTakesEveryDesignPropertyHidden();
  void arrayUnloadFreesTheIndex();
  void clicksReachVisibleControlsOnly_data();
  void clicksReachVisibleControlsOnly();
  void arrayClickGivesTheIndex();
  void disablingTheTimerStopsTicksAtOnce();
  void timerWithoutIntervalNeverTicks();
  void textBoxLimitsTypingAndPasting();
  void textBoxShowsLongerProgramTextWhole();
  void enterAndEscClickTheirButtons();
  void colours_data();
  void colours();
  void pointers();
  void formRaisesLoadOnceThenResize();
  void formUnloadCancelKeepsItOpen();
  void modalShowReturnsWhenUnloaded();
  void panelClipsAndOffsetsItsControls();
  void messageBoxHasOneOkAndNoIcon();
};

// Values that a trip through whole pixels would spoil: 7 twips is less than half a pixel, 0.1 has
// no exact binary form, and 1.0e9 twips is some 66 million pixels, more than a QWidget can
// measure. They read back unchanged only if the control keeps the float itself.
void TestToolkit::geometryReadsBackAsWritten_data() {
  QTest::addColumn<float>("value");
  QTest::newRow("zero") << 0.0f;
  QTest::newRow("negative") << -240.0f;
  QTest::newRow("fraction") << 4320.5f;
  QTest::newRow("tenth") << 0.1f;
  QTest::newRow("third") << float(10830.0 / 3);
  QTest::newRow("below a pixel") << 7.0f;
  QTest::newRow("far outside") << 1.0e9f;
  QTest::newRow("far negative") << -1.0e9f;
}

void TestToolkit::geometryReadsBackAsWritten() {
  QFETCH(float, value);
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("Testo"), false));
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Pannello"), .box = {0, 0, 3000, 1500}});
  // The list type is spelled out because a Label* and a Panel* in bare braces give the loop no
  // common type to deduce.
  for (tk::Control* control : std::initializer_list<tk::Control*>{&label, &panel}) {
    // All four are written before any is read, so a setter that disturbed one of the others would
    // show. A negative width or height must also read back as written, though nothing is drawn for
    // it.
    control->setLeft(value);
    control->setTop(value);
    control->setWidth(value);
    control->setHeight(value);
    QCOMPARE(bits(control->Left()), bits(value));
    QCOMPARE(bits(control->Top()), bits(value));
    QCOMPARE(bits(control->Width()), bits(value));
    QCOMPARE(bits(control->Height()), bits(value));
  }
}

void TestToolkit::widgetPlacedInWholePixels() {
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("Testo"), false));
  // Left is 4560 / 15 = 304 and top 3847.4 / 15 = 256.49, so 256. The right edge is (4560 + 5895)
  // / 15 = 697, which leaves a width of 393. The bottom edge falls above the top, hence a height
  // of 0.
  label.setLeft(4560);
  label.setTop(3847.4f);
  label.setWidth(5895);
  label.setHeight(-30);
  // 15 twips to a pixel; both edges rounded; a negative size draws nothing.
  QCOMPARE(label.widget()->geometry(), QRect(304, 256, 393, 0));
  // The edges are rounded, not the size. From 7.4 the edges are 0.49 and 1.49, giving 0 and 1;
  // from 7.6 they are 0.51 and 1.51, giving 1 and 2. The box jumps a whole pixel but stays one
  // pixel wide.
  QCOMPARE(tk::pixelBox(7.4f, 0, 15, 15), QRect(0, 0, 1, 1));
  QCOMPARE(tk::pixelBox(7.6f, 0, 15, 15), QRect(1, 0, 1, 1));
}

// The number picks the case of the switch in the test; 2 is handled by its default branch.
void TestToolkit::autoSizeMeasuresAgainOnEachWrite_data() {
  QTest::addColumn<int>("write");
  QTest::newRow("caption") << 0;
  QTest::newRow("font size") << 1;
  QTest::newRow("bold") << 2;
}

void TestToolkit::autoSizeMeasuresAgainOnEachWrite() {
  QFETCH(int, write);
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("contarelle"), true));
  // A position off the pixel grid, so that a new measurement which rounded or moved the label
  // would be caught at the end.
  label.setLeft(1234.5f);
  label.setTop(-321.25f);
  const float width = label.Width();
  const float height = label.Height();

  // These three follow the label's state. Each case changes one here and in the label alike, so
  // the expected size is worked out from the same text and font.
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

  // The expected size is measured independently: rounded up to a whole pixel first, then turned
  // into twips. Rounding after the multiplication would give sizes that are no multiple of 15.
  const QFontMetricsF metrics(tk::designFont(QStringLiteral("Arial"), points, bold));
  QCOMPARE(label.Width(), float(std::ceil(metrics.horizontalAdvance(caption)) * 15));
  QCOMPARE(label.Height(), float(std::ceil(metrics.height()) * 15));
  QVERIFY(label.Width() > width);
  // The condition covers both comparisons with ==, so a new caption or bold must keep the height
  // and only the larger font must raise it.
  QVERIFY(write == 0 || write == 2 ? label.Height() == height : label.Height() > height);
  QCOMPARE(bits(label.Left()), bits(1234.5f));
  QCOMPARE(bits(label.Top()), bits(-321.25f));
  QCOMPARE(label.widget()->geometry(),
           tk::pixelBox(label.Left(), label.Top(), label.Width(), label.Height()));
}

void TestToolkit::autoSizeMatchesDesignFont() {
  // "NO" in 24-point Arial is 48 x 36 pixels: a missing or substituted font shows here.
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("NO"), true));
  // 48 x 15 = 720 and 36 x 15 = 540.
  QCOMPARE(label.Width(), 720.0f);
  QCOMPARE(label.Height(), 540.0f);
  // QFontInfo tells which font is really in use, where QFont would only repeat the one asked for.
  // Liberation Sans has the same character widths as Arial, so the sizes above hold with it.
  QCOMPARE(QFontInfo(label.widget()->font()).family(), QStringLiteral("Liberation Sans"));
}

void TestToolkit::labelWithoutAutoSizeWraps() {
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("corto"), false));
  // The text is far wider than the box, yet the box must keep the 1500 x 600 of its design; the
  // label wraps instead of growing.
  label.setCaption(QStringLiteral("un testo molto lungo che non sta su una riga sola"));
  QCOMPARE(label.Width(), 1500.0f);
  QCOMPARE(label.Height(), 600.0f);
  QVERIFY(static_cast<QLabel*>(label.widget())->wordWrap());
}

void TestToolkit::arrayCopyTakesEveryDesignPropertyHidden() {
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
  design.visible = true;
  tk::ControlArray<tk::Label, tk::LabelDesign> array(QStringLiteral("Numero"));
  array.add(0, panel, design);
  // Written after the model was made, so the copy can only have this value if load() takes the
  // model's present state and not the left of 300 in its design.
  array(0).setLeft(4320.25f);

  // Index 7 directly after 0: indexes need not be consecutive.
  array.load(7);
  QVERIFY(array.exists(7));
  const tk::Label& model = array(0);
  const tk::Label& copy = array(7);
  QCOMPARE(copy.name(), QStringLiteral("Numero(7)"));
  QCOMPARE(copy.widget()->objectName(), QStringLiteral("Numero(7)"));
  QCOMPARE(&copy.container(), &model.container());
  // The copy must hang from the panel's host, the area inside the border, as the model does. Under
  // the panel's outer widget its coordinates would start at the wrong corner.
  QCOMPARE(copy.widget()->parentWidget(), panel.host());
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
  // Visibility is the one property not taken over: the model is visible, the copy starts hidden
  // until the program shows it.
  QVERIFY(!copy.Visible());
  QVERIFY(copy.widget()->isHidden());
  QVERIFY(model.Visible());
}

void TestToolkit::arrayUnloadFreesTheIndex() {
  tk::Form form(formDesign());
  tk::ControlArray<tk::Label, tk::LabelDesign> array(QStringLiteral("Numero"));
  array.add(0, form, labelDesign(QStringLiteral("Numero"), true));
  array.load(1);
  // Changes the copy so that it differs from the model. After unloading and loading again the
  // caption must be the model's, with nothing left of "56".
  array(1).setCaption(QStringLiteral("56"));
  array(1).setVisible(true);
  // The QPointer turns null if the widget is deleted. The check below accepts that or a hidden
  // widget still waiting for deletion, so it never touches a dead one.
  QPointer<QWidget> widget = array(1).widget();
  array.unload(1);
  QVERIFY(!array.exists(1));
  QVERIFY(!widget || widget->isHidden());
  array.load(1);
  QCOMPARE(array(1).Caption(), QStringLiteral("Numero"));
  array.unload(0);  // the model cannot go
  QVERIFY(array.exists(0));
}

void TestToolkit::clicksReachVisibleControlsOnly_data() {
  QTest::addColumn<bool>("picture");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<int>("clicks");
  QTest::newRow("visible label") << false << true << 1;
  QTest::newRow("hidden label") << false << false << 0;
  QTest::newRow("visible picture") << true << true << 1;
  QTest::newRow("hidden picture") << true << false << 0;
}

void TestToolkit::clicksReachVisibleControlsOnly() {
  QFETCH(bool, picture);
  QFETCH(bool, visible);
  QFETCH(int, clicks);
  tk::Form form(formDesign());
  tk::Label label(form, labelDesign(QStringLiteral("SI"), true));
  tk::Image image(form, tk::ImageDesign{.name = QStringLiteral("Tobbo"),
                                        .box = {0, 1500, 1500, 1500},
                                        .picture = QStringLiteral(":/assets/tobbo-sorride.svg"),
                                        .stretch = true});
  // Both handlers raise the same count, so a click that reached the wrong control would be counted
  // too.
  int count = 0;
  label.onClick = [&] { ++count; };
  image.onClick = [&] { ++count; };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // Label and Image are sibling types, so one branch is cast to the base class to give the
  // conditional a common type.
  tk::Control& target = picture ? static_cast<tk::Control&>(image) : label;
  target.setVisible(visible);
  QTest::mouseClick(target.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  // The count expected for a visible control is 1 after two clicks, so the right button must raise
  // no click.
  QTest::mouseClick(target.widget(), Qt::RightButton, {}, QPoint(5, 5));
  QCOMPARE(count, clicks);
}

void TestToolkit::arrayClickGivesTheIndex() {
  tk::Form form(formDesign());
  tk::ControlArray<tk::Label, tk::LabelDesign> array(QStringLiteral("Numero"));
  array.add(0, form, labelDesign(QStringLiteral("Numero"), true));
  QList<int> clicked;
  // The element goes while its own click is still being delivered, so its widget has to outlive
  // the handler. Indexes may be negative, as -5 below shows.
  array.onClick = [&](std::int16_t index) {
    clicked.append(index);
    array.unload(index);  // a handler may unload the very element clicked
  };
  array.load(2);
  array.load(-5);
  array(2).setVisible(true);
  array(-5).setVisible(true);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QTest::mouseClick(array(-5).widget(), Qt::LeftButton);
  QTest::mouseClick(array(2).widget(), Qt::LeftButton);
  QCOMPARE(clicked, QList<int>({-5, 2}));
  QVERIFY(!array.exists(2));
  // Carries out the pending deletions now, while the form and the array still exist, so that
  // trouble from deleting the clicked widgets shows in this test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestToolkit::disablingTheTimerStopsTicksAtOnce() {
  tk::Form form(formDesign());
  tk::Timer timer(form, tk::TimerDesign{.name = QStringLiteral("Tempo")});
  int ticks = 0;
  // The handler stops its own timer. At 5 ms the wait of 60 ms leaves room for many more ticks, so
  // a count still at 1 shows that none followed.
  timer.onTimer = [&] {
    ++ticks;
    timer.setEnabled(false);
  };
  timer.setInterval(5);
  timer.setEnabled(true);
  QTRY_COMPARE(ticks, 1);
  QTest::qWait(60);
  QCOMPARE(ticks, 1);

  // A tick that is already due when the timer is disabled never comes.
  ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.setInterval(1);
  timer.setEnabled(true);
  // qSleep blocks without handling events, so the tick of 1 ms falls due but is not delivered.
  // With qWait here it would be, and the count would no longer be 0. The qWait after disabling
  // then gives a leftover tick its chance to arrive.
  QTest::qSleep(20);
  timer.setEnabled(false);
  QTest::qWait(30);
  QCOMPARE(ticks, 0);
  QVERIFY(!timer.isTicking());
}

void TestToolkit::timerWithoutIntervalNeverTicks() {
  tk::Form form(formDesign());
  // Enabled, but with no interval in the design. A plain QTimer with an interval of 0 would fire
  // on every turn of the event loop; this one must not run at all.
  tk::Timer timer(form, tk::TimerDesign{.name = QStringLiteral("Tempo"), .enabled = true});
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  QVERIFY(!timer.isTicking());
  QTest::qWait(30);
  QCOMPARE(ticks, 0);
}

void TestToolkit::textBoxLimitsTypingAndPasting() {
  tk::Form form(formDesign());
  tk::TextBox box(
      form,
      tk::TextBoxDesign{.name = QStringLiteral("TxtVel"), .box = {0, 0, 975, 600}, .maxLength = 3});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QTest::keyClicks(edit, QStringLiteral("12345"));
  QCOMPARE(box.Text(), QStringLiteral("123"));

  // Emptied first, since a full box would have no room for the paste. Pasting keeps the first
  // three characters, as typing does.
  edit->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
  edit->paste();
  QCOMPARE(box.Text(), QStringLiteral("987"));
}

void TestToolkit::textBoxShowsLongerProgramTextWhole() {
  tk::Form form(formDesign());
  tk::TextBox box(
      form, tk::TextBoxDesign{
                .name = QStringLiteral("TxtMaxTab"), .box = {0, 0, 975, 600}, .maxLength = 3});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  // The limit of 3 binds the user, not the program: four characters set from code stay whole.
  box.setText(QStringLiteral("1000"));
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  edit->setFocus();
  // Puts the cursor at the end with nothing selected; a key typed over a selection would replace
  // it and so get past the limit.
  edit->end(false);
  // With four characters the "1" is refused. Backspace leaves "100", which is exactly at the
  // limit, so "7" and "8" are refused as well.
  QTest::keyClick(edit, Qt::Key_1);
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QStringLiteral("78"));
  QCOMPARE(box.Text(), QStringLiteral("100"));
}

void TestToolkit::enterAndEscClickTheirButtons() {
  tk::Form form(formDesign());
  tk::TextBox box(form,
                  tk::TextBoxDesign{
                      .name = QStringLiteral("TxtNMax"), .box = {0, 0, 975, 600}, .maxLength = 2});
  const tk::ButtonDesign ok{.name = QStringLiteral("Command1"),
                            .box = {0, 900, 1455, 735},
                            .role = tk::ButtonRole::Default};
  const tk::ButtonDesign cancel{.name = QStringLiteral("Command2"),
                                .box = {1500, 900, 1455, 735},
                                .role = tk::ButtonRole::Cancel};
  tk::Button okButton(form, ok);
  tk::Button cancelButton(form, cancel);
  QStringList pressed;
  okButton.onClick = [&] { pressed << QStringLiteral("ok"); };
  cancelButton.onClick = [&] { pressed << QStringLiteral("cancel"); };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // A widget gets the keyboard focus only in the active window, so the form is activated before
  // setFocus.
  QApplication::setActiveWindow(form.widget());

  box.setFocus();
  QTest::keyClick(box.widget(), Qt::Key_Return);
  QTest::keyClick(box.widget(), Qt::Key_Escape);
  // Return in the text box goes to the default button, but a focused button takes it for itself.
  // The last press must therefore give "cancel", not "ok".
  cancelButton.widget()->setFocus();
  QTest::keyClick(cancelButton.widget(), Qt::Key_Return);
  QCOMPARE(pressed, QStringList({"ok", "cancel", "cancel"}));
}

// A design colour holds red in its lowest byte and blue in its third: 0x00C0FFFF is red 255, green
// 255, blue 192. With the top bit set the number names a system colour instead, and the expected
// value comes from the application's palette, so the rows hold under whatever theme is in force.
void TestToolkit::colours_data() {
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

void TestToolkit::colours() {
  QFETCH(quint32, design);
  QFETCH(QColor, colour);
  QCOMPARE(tk::toQColor(design), colour);
}

void TestToolkit::pointers() {
  QCOMPARE(tk::cursorFor(tk::MousePointer::Crosshair).shape(), Qt::CrossCursor);
  // Icon is asked for without a picture and must still give a cursor drawn from a 16 x 16 pixmap;
  // Custom takes its pixmap from the file named.
  const QCursor icon = tk::cursorFor(tk::MousePointer::Icon);
  QCOMPARE(icon.shape(), Qt::BitmapCursor);
  QCOMPARE(icon.pixmap().size(), QSize(16, 16));
  const QCursor star =
      tk::cursorFor(tk::MousePointer::Custom, QStringLiteral(":/assets/stella.svg"));
  QCOMPARE(star.shape(), Qt::BitmapCursor);
  QCOMPARE(star.hotSpot(), QPoint(16, 16));
}

void TestToolkit::formRaisesLoadOnceThenResize() {
  tk::Form form(formDesign());
  QStringList events;
  form.onLoad = [&] { events << QStringLiteral("Load"); };
  form.onResize = [&] { events << QStringLiteral("Resize"); };
  // Loaded by hand and then shown: show() must not raise Load a second time.
  form.load();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // value(0) gives an empty string for an empty list, so a missing event fails the comparison and
  // does not read past the end.
  QCOMPARE(events.value(0), QStringLiteral("Load"));
  QCOMPARE(events.count(QStringLiteral("Load")), 1);
  // How many resizes come with showing depends on the platform, so only a minimum is asked for.
  QVERIFY(events.count(QStringLiteral("Resize")) >= 1);
  QCOMPARE(form.host()->size(), QSize(400, 300));
  // Width and Height count the window's frame, so they may exceed the client area of 6000 x 4500
  // but never fall below it.
  QVERIFY(form.Width() >= 6000);
  QVERIFY(form.Height() >= 4500);

  const int resizes = events.count(QStringLiteral("Resize"));
  form.widget()->resize(500, 400);
  // The window system may deliver the new size later, hence the repeated check against the count
  // taken before.
  QTRY_VERIFY(events.count(QStringLiteral("Resize")) > resizes);
  QCOMPARE(form.Width(), float(form.widget()->frameGeometry().width() * 15));
}

void TestToolkit::formUnloadCancelKeepsItOpen() {
  tk::Form form(formDesign());
  int unloads = 0;
  bool refuse = true;
  // Setting cancel to true keeps the form open. refuse is captured by reference, so the test
  // changes the answer between the two closes without a new handler. Each close must raise Unload
  // once, two in all.
  form.onUnload = [&](bool& cancel) {
    ++unloads;
    cancel = refuse;
  };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  form.widget()->close();
  QVERIFY(form.widget()->isVisible());
  refuse = false;
  form.widget()->close();
  QVERIFY(!form.widget()->isVisible());
  QCOMPARE(unloads, 2);
}

void TestToolkit::modalShowReturnsWhenUnloaded() {
  tk::Form form(formDesign());
  bool wasModal = false;
  // showModal() does not return until the form is unloaded, so the timer is set beforehand and
  // fires inside the modal event loop. The state is noted before unload(), since afterwards the
  // form is no longer visible.
  QTimer::singleShot(20, [&] {
    wasModal = form.widget()->isModal() && form.widget()->isVisible();
    form.unload();
  });
  form.showModal();
  QVERIFY(wasModal);
  QVERIFY(!form.widget()->isVisible());
}

void TestToolkit::panelClipsAndOffsetsItsControls() {
  tk::Form form(formDesign());
  tk::Panel panel(form,
                  tk::PanelDesign{.name = QStringLiteral("Area"), .box = {1500, 1500, 3000, 1500}});
  tk::Label label(panel, labelDesign(QStringLiteral("NO"), true));
  label.setLeft(0);
  label.setTop(0);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // 1500 / 15 = 100 for left, top and height, and 3000 / 15 = 200 for the width. The border lies
  // within this box, so the host is smaller by it on both sides.
  QCOMPARE(panel.widget()->geometry(), QRect(100, 100, 200, 100));
  // Coordinates start inside the border; the inside clips what it holds.
  QCOMPARE(label.widget()->mapTo(panel.widget(), QPoint(0, 0)),
           QPoint(tk::Panel::kBorderPixels, tk::Panel::kBorderPixels));
  QCOMPARE(panel.host()->size(),
           QSize(200 - 2 * tk::Panel::kBorderPixels, 100 - 2 * tk::Panel::kBorderPixels));
}

void TestToolkit::messageBoxHasOneOkAndNoIcon() {
  tk::Form form(formDesign());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QString text, title;
  int buttons = 0;
  // Starts at a value other than the one expected, like the empty strings and the 0, so the
  // comparisons fail if the lambda never reads the box.
  QMessageBox::Icon icon = QMessageBox::Warning;
  // The box exists only while messageBox() blocks, so it is read from a timer set beforehand. What
  // it shows is copied out, and the click on OK then lets the call return.
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    text = box->text();
    title = box->windowTitle();
    buttons = int(box->buttons().size());
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  tk::messageBox(form.widget(), QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!"),
                 QStringLiteral("Numerandia"));
  QCOMPARE(text, QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!"));
  QCOMPARE(title, QStringLiteral("Numerandia"));
  QCOMPARE(buttons, 1);
  QCOMPARE(icon, QMessageBox::NoIcon);
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
