// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "farewell/saluti.h"
#include "tests/childprocess.h"
#include "tests/place.h"
#include "toolkit/accessibility.h"

namespace {
// The environment variable that makes this program the child: when main finds it set, it hands its
// value, a way out, to takeWayOut instead of running the tests.
constexpr char kWayOut[] = "SALUTI_WAY_OUT";

// A point of the client area, given in twips.
QPoint at(float left, float top) {
  // A pixel is 15 twips, and a point between two pixels goes to the nearer one: at(1402, 3405) is
  // 93.47, 227 and so gives (93, 227).
  return QPoint(int(std::lround(left / 15)), int(std::lround(top / 15)));
}

// A click as the window system delivers it: to whatever lies on top there.
void clickWindow(Saluti& saluti, QPoint point) {
  // The click goes to the native window, not to a chosen widget, so Qt and the toolkit find the
  // target themselves. The window must have been shown before, or it may have no handle yet.
  QTest::mouseClick(saluti.form().widget()->windowHandle(), Qt::LeftButton, {}, point);
}

void showAndWait(Saluti& saluti) {
  saluti.form().show();
  // A QVERIFY here would only return from this helper and let the test go on with no window to
  // click; qFatal stops the whole run.
  if (!QTest::qWaitForWindowExposed(saluti.form().widget())) {
    qFatal("the farewell window was never exposed");
  }
}

// The five spaces at the end belong to the caption, and labels() checks for them.
const QString kDedication = QStringLiteral(
    "Questo programma è stato scritto da Calcolastro per far giocare tutti i bambini del mondo"
    "     ");
}  // namespace

class TestSaluti : public QObject {
  Q_OBJECT

 private slots:
  void window();
  void aMinimisedWindowComesBack();
  void controls_data();
  void controls();
  void labels();
  void dedicationWrapsOnThreeLinesInItsBox();
  void pictures_data();
  void pictures();
  void clicksReachTheControlOnTop_data();
  void clicksReachTheControlOnTop();
  void everyWayOutEndsTheProgram_data();
  void everyWayOutEndsTheProgram();
  void enterAndEscDoNothing();
};

void TestSaluti::window() {
  Saluti saluti;
  QWidget* form = saluti.form().widget();
  QCOMPARE(form->objectName(), QStringLiteral("Saluti"));
  QCOMPARE(form->windowTitle(), QStringLiteral("Info"));
  QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 255, 192));
  QVERIFY(!form->findChild<QMenuBar*>());
  QVERIFY(!form->isVisible());  // made hidden; shown only by showModal

  showAndWait(saluti);
  // 6450 x 4485 twips of client area, and nothing around it to resize.
  QCOMPARE(saluti.form().host()->geometry(), QRect(0, 0, 430, 299));
  QCOMPARE(form->size(), QSize(430, 299));
  // Equal lower and upper limits are what keep the window from being resized.
  QCOMPARE(form->minimumSize(), form->size());
  QCOMPARE(form->maximumSize(), form->size());
  const Qt::WindowFlags flags = form->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(QAccessible::queryAccessibleInterface(form)->role(), QAccessible::Window);
}

void TestSaluti::aMinimisedWindowComesBack() {
  Saluti saluti;
  showAndWait(saluti);
  QWidget* form = saluti.form().widget();
  form->setWindowState(Qt::WindowMinimized);
  // The window may come back only once events are handled, so this waits. A hidden window would
  // pass here too, hence the check of its visibility after it.
  QTRY_VERIFY(!form->isMinimized());
  QVERIFY(form->isVisible());
}

void TestSaluti::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<float>("left");
  QTest::addColumn<float>("top");
  QTest::addColumn<float>("width");  // 0: sized to its text
  QTest::addColumn<float>("height");
  QTest::addColumn<int>("stackingOrder");  // from the bottom
  // The picture reaches past the client area: 3120 + 3345 = 6465 twips across against 6450, and
  // 1320 + 3240 = 4560 down against 4485. Its right and bottom edges are cut off.
  QTest::newRow("Image2") << "Image2" << 3120.0f << 1320.0f << 3345.0f << 3240.0f << 0;
  QTest::newRow("Image1") << "Image1" << 960.0f << 2880.0f << 885.0f << 1050.0f << 1;
  QTest::newRow("Label2(1)") << "Label2(1)" << 120.0f << 3960.0f << 0.0f << 0.0f << 2;
  // This box spans 240 to 6135 twips across and 240 to 1815 down, so it overlaps the top of
  // Image2, which begins at 3120, 1320. The stacking order decides which of the two gets a click
  // there.
  QTest::newRow("Label1") << "Label1" << 240.0f << 240.0f << 5895.0f << 1575.0f << 3;
}

void TestSaluti::controls() {
  QFETCH(QString, name);
  QFETCH(float, left);
  QFETCH(float, top);
  QFETCH(float, width);
  QFETCH(float, height);
  QFETCH(int, stackingOrder);
  Saluti saluti;
  tk::Control* control = nullptr;
  for (tk::Control* c : std::initializer_list<tk::Control*>{&saluti.Image2, &saluti.Image1,
                                                            &saluti.Label2(1), &saluti.Label1}) {
    if (c->name() == name) {
      control = c;
    }
  }
  // A row whose name matches none of the four controls leaves the pointer null and stops here.
  QVERIFY(control);
  QCOMPARE(control->Left(), left);
  QCOMPARE(control->Top(), top);
  // A width of 0 skips the size: the address is sized to its text, which depends on the font, and
  // labels() works that size out from the font's metrics.
  if (width > 0) {
    QCOMPARE(control->Width(), width);
    QCOMPARE(control->Height(), height);
  }
  QVERIFY(control->Visible());
  QCOMPARE(control->name(), name);
  QCOMPARE(control->container().host(), saluti.form().host());
  // Drawn by the client area, which takes no keyboard focus.
  QVERIFY(!control->widget());
  QCOMPARE(saluti.form().host()->focusPolicy(), Qt::NoFocus);
  // Controls are drawn in the order they were made: the later over the earlier.
  const std::vector<tk::Control*>& order = saluti.form().host()->controls();
  QCOMPARE(order.size(), std::size_t(4));
  // The position in the list is the stacking order, 0 at the bottom. A control missing from the
  // list would give 4, which no row expects.
  QCOMPARE(std::find(order.begin(), order.end(), control) - order.begin(), stackingOrder);
}

void TestSaluti::labels() {
  Saluti saluti;
  tk::Label& dedication = saluti.Label1;
  QCOMPARE(dedication.Caption(), kDedication);
  QVERIFY(dedication.Caption().endsWith(QStringLiteral("mondo     ")));
  QCOMPARE(dedication.FontSize(), 18.0f);
  QVERIFY(!dedication.autoSize());
  QCOMPARE(dedication.alignment(), tk::Alignment::Left);
  QVERIFY(dedication.wordWrap());

  // Label2 is an array of controls whose single element has the index 1, so there is nothing at 0.
  QCOMPARE(saluti.Label2.count(), std::size_t(1));
  QVERIFY(!saluti.Label2.exists(0));
  tk::Label& address = saluti.Label2(1);
  // An address on a domain reserved for examples reaches nobody.
  QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9.]+@example\\.(org|com|net)$"))
               .match(address.Caption())
               .hasMatch(),
           qPrintable(address.Caption()));
  QCOMPARE(address.FontSize(), 13.5f);
  QVERIFY(address.autoSize());
  const QFontMetricsF metrics(address.font());
  // The text's size is rounded up to whole pixels before it becomes twips: a text 100.2 pixels
  // wide would take 101 pixels, or 1515 twips.
  QCOMPARE(address.Width(), float(std::ceil(metrics.horizontalAdvance(address.Caption())) * 15));
  QCOMPARE(address.Height(), float(std::ceil(metrics.height()) * 15));

  for (tk::Label* label : {&dedication, &address}) {
    QCOMPARE(label->fontName(), QStringLiteral("MS Sans Serif"));
    QVERIFY(!label->FontBold());
    QCOMPARE(label->ForeColor(), tk::kSystemButtonText);
    // The bitmap font is drawn with a sans serif that Debian ships.
    QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    // Transparent: drawn alone, the label leaves most of its box untouched
    // and paints its text.
    const QImage drawn = place::drawnAlone(*label).toImage();
    int untouched = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        untouched += qAlpha(drawn.pixel(x, y)) == 0 ? 1 : 0;
      }
    }
    // A filled background would leave no pixel untouched, and a label that painted no text would
    // leave them all; the count has to lie between half of the box and the whole of it.
    QVERIFY(untouched > drawn.width() * drawn.height() / 2);
    QVERIFY(untouched < drawn.width() * drawn.height());
  }
}

void TestSaluti::dedicationWrapsOnThreeLinesInItsBox() {
  Saluti saluti;
  const tk::Label& label = saluti.Label1;
  const QRect box = label.geometry();
  QCOMPARE(box.size(), QSize(393, 105));
  // The height the caption needs when it wraps at the box's width.
  const QFontMetrics metrics(label.font());
  // Only the width makes the text wrap. The 2000 is just more height than the caption needs, so
  // the result can be compared with the real box.
  const int needed =
      metrics.boundingRect(QRect(0, 0, box.width(), 2000), Qt::TextWordWrap, label.Caption())
          .height();
  const int lines = metrics.lineSpacing();
  QVERIFY2(needed <= box.height(), qPrintable(QString::number(needed)));
  // The height need not be an exact multiple of the line spacing, so the quotient is rounded: 83
  // over 28 is 2.96, which counts as 3 lines.
  QCOMPARE(int(std::lround(double(needed) / lines)), 3);
}

void TestSaluti::pictures_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("description");
  QTest::newRow("Image2") << "Image2"
                          << ":/assets/tigre-saluta.svg"
                          << "Una tigre che saluta con le due zampe alzate";
  QTest::newRow("Image1") << "Image1"
                          << ":/assets/tobbo-occhiali.svg"
                          << "Tobbo che balla con gli occhiali da sole";
}

void TestSaluti::pictures() {
  QFETCH(QString, name);
  QFETCH(QString, picture);
  QFETCH(QString, description);
  tk::installAccessibility();
  Saluti saluti;
  tk::Image& image = name == QStringLiteral("Image2") ? saluti.Image2 : saluti.Image1;
  QCOMPARE(image.picture(), picture);
  QVERIFY(!image.stretch());
  // The pictures have no widget of their own, so the toolkit is asked for the interface of the
  // control.
  QAccessibleInterface* accessible = tk::accessibleOf(image);
  QVERIFY(accessible);
  // A click on it ends the game: a push button to a screen reader.
  QCOMPARE(accessible->role(), QAccessible::Button);
  QCOMPARE(accessible->text(QAccessible::Name), description);
}

// The first Click raised by a click at a point: every Click ends the program,
// so only the first one ever runs.
void TestSaluti::clicksReachTheControlOnTop_data() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QString>("raised");
  // Below the dedication, which ends at 1815, above Image1, which starts at 2880, and left of the
  // tiger, which starts at 3120.
  QTest::newRow("background") << at(600, 2250) << "Saluti";
  // Between the end of the address and the tiger's left edge at 3120. The address is as wide as
  // its text, so a longer one could reach this point.
  QTest::newRow("background right of the address") << at(2700, 4200) << "Saluti";
  QTest::newRow("tiger") << at(5250, 3000) << "Image2";
  // This is pixel (429, 298), the last one of the 430 x 299 client area.
  QTest::newRow("tiger at the cut-off corner") << at(6435, 4470) << "Image2";
  // The point lies in the boxes of both Label1 and Image2; the label was made later and gets the
  // click.
  QTest::newRow("dedication over the tiger") << at(4500, 1650) << "Label1";
  QTest::newRow("dedication") << at(1200, 600) << "Label1";
  QTest::newRow("Tobbo") << at(1402, 3405) << "Image1";
  QTest::newRow("address") << at(720, 4110) << "Label2(1)";
}

void TestSaluti::clicksReachTheControlOnTop() {
  QFETCH(QPoint, point);
  QFETCH(QString, raised);
  Saluti saluti;
  QStringList clicks;
  // The handlers set here only note a name, so the test survives clicks that would otherwise end
  // the program.
  saluti.form().onClick = [&] { clicks << QStringLiteral("Saluti"); };
  saluti.Image1.onClick = [&] { clicks << QStringLiteral("Image1"); };
  saluti.Image2.onClick = [&] { clicks << QStringLiteral("Image2"); };
  saluti.Label1.onClick = [&] { clicks << QStringLiteral("Label1"); };
  // The elements of the array share one handler, which is told the index of the one clicked.
  saluti.Label2.onClick = [&](std::int16_t index) {
    clicks << QStringLiteral("Label2(%1)").arg(index);
  };
  showAndWait(saluti);
  clickWindow(saluti, point);
  QVERIFY2(!clicks.isEmpty(), "no Click at all");
  QCOMPARE(clicks.first(), raised);
}

void TestSaluti::everyWayOutEndsTheProgram_data() {
  QTest::addColumn<QString>("way");
  // takeWayOut looks these names up, "close" apart, in its table of points; a name added here
  // needs a point there.
  for (const char* way : {"background", "Image1", "Image2", "Label1", "Label2(1)", "close"}) {
    QTest::newRow(way) << QString::fromLatin1(way);
  }
}

void TestSaluti::everyWayOutEndsTheProgram() {
  QFETCH(QString, way);
  // Each way out ends the process it happens in, so it is taken in a child and judged by what that
  // printed and its exit code.
  const child::Ending ending = child::run(kWayOut, way);
  QVERIFY2(ending.finished, qPrintable(ending.out));
  QCOMPARE(ending.status, QProcess::NormalExit);
  QCOMPARE(ending.out, QStringLiteral("farewell shown\n"));
  QCOMPARE(ending.err, QString());
  // The child's own failures end with other codes: 2 when the window is never exposed, 3 when the
  // program goes on after the way out, 4 when the modal show returns.
  QCOMPARE(ending.code, 0);
}

void TestSaluti::enterAndEscDoNothing() {
  const child::Ending ending = child::run(kWayOut, QStringLiteral("keys"));
  QVERIFY2(ending.finished, qPrintable(ending.out));
  // The second line shows that the window outlived the keys. The child then leaves by a click on
  // the background, hence the code 0.
  QCOMPARE(ending.out, QStringLiteral("farewell shown\nstill shown after the keys\n"));
  QCOMPARE(ending.err, QString());
  QCOMPARE(ending.code, 0);
}

namespace {
// The child's side: shows the farewell window modally and takes one way out.
// Anything printed after the way out means the program went on.
int takeWayOut(const QString& way) {
  tk::FormDesign ownerDesign;
  ownerDesign.name = ownerDesign.caption = QStringLiteral("Contarelle");
  ownerDesign.clientWidth = ownerDesign.clientHeight = 9000;
  tk::Form owner(ownerDesign);
  owner.show();
  Saluti saluti;
  // Set up before showModal, which does not return while the window is open; the timer fires
  // inside the modal show's event loop.
  QTimer::singleShot(0, [&] {
    QWidget* form = saluti.form().widget();
    if (!QTest::qWaitForWindowExposed(form)) {
      std::puts("never exposed");
      std::exit(2);
    }
    std::puts("farewell shown");
    // Flushed at once, so that the line gets out however the program ends.
    std::fflush(stdout);
    QWindow* window = form->windowHandle();
    if (way == QLatin1String("keys")) {
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(window, key);
      }
      QTest::qWait(50);  // in which a key's deferred close would have come
      if (form->isVisible()) {
        std::puts("still shown after the keys");
      }
      std::fflush(stdout);
      // The keys should have left the window open, so the child still needs a way out that works.
      clickWindow(saluti, at(600, 2250));
    } else if (way == QLatin1String("close")) {
      form->close();  // what the window manager asks for: close button, Alt+F4
    } else {
      // The same points as in clicksReachTheControlOnTop_data, where each is shown to reach the
      // control it is named after.
      const std::map<QString, QPoint> points = {
          {QStringLiteral("background"), at(600, 2250)}, {QStringLiteral("Image1"), at(1402, 3405)},
          {QStringLiteral("Image2"), at(5250, 3000)},    {QStringLiteral("Label1"), at(1200, 600)},
          {QStringLiteral("Label2(1)"), at(720, 4110)},
      };
      // A way with no point makes at() throw instead of clicking somewhere by chance.
      clickWindow(saluti, points.at(way));
    }
    // Reached only when the click or the close came back here instead of ending the program.
    std::puts("the program went on");
    std::exit(3);
  });
  saluti.showModal(owner);
  std::puts("the modal show returned");
  return 4;
}
}  // namespace

// Written out instead of QTEST_MAIN because the same program is also the child.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tk::installAccessibility();
  // This must come before the tests: a child that ran them would start children of its own.
  if (qEnvironmentVariableIsSet(kWayOut)) {
    return takeWayOut(qEnvironmentVariable(kWayOut));
  }
  TestSaluti test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_saluti.moc"
