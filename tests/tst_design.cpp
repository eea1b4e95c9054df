// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "game/contarelle.h"
#include "toolkit/accessibility.h"

namespace {
// Every control of the main window by its design name.
tk::Control& control(Contarelle& window, const QString& name) {
  // The search is linear and compares whole names, index included, so "Tobbo(0)" and "Tobbo(1)"
  // are different entries. The list names its element type because its pointers are of several
  // classes and a plain braced list could not deduce a common one.
  for (tk::Control* c : std::initializer_list<tk::Control*>{
           &window.Area, &window.LblNO, &window.LblSI, &window.Numero(0), &window.Autore,
           &window.Scritta, &window.Info, &window.Operazione, &window.Domanda, &window.Nuvolina3,
           &window.Nuvolina2, &window.Nuvolina1, &window.Tobbo(1), &window.Tobbo(0)}) {
    if (c->name() == name) {
      return *c;
    }
  }
  // qFatal ends the whole test program, so a misspelt name in a data table stops the run instead
  // of failing one row. It also never returns, which is why no return statement follows.
  qFatal("no control %s", qPrintable(name));
}
}  // namespace

// Each test function, and each row of a data table, builds its own Contarelle, so nothing one test
// does to a window reaches the next. Only the last test shows it; the others read the state that
// construction leaves.
class TestDesign : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once, before the first test function, so the tests that ask for accessible
  // interfaces run with it already installed.
  void initTestCase() { tk::installAccessibility(); }
  void controls_data();
  void controls();
  void labels_data();
  void labels();
  void otherControls();
  void windowAndMenu();
  void loadSetsTheDefaults();
  void startsInTheInvitation();
  void showsCentredWithItsClientArea();
};

// Positions and sizes are in twips, 15 to the pixel, and a position counts from the container's
// corner, not the form's. A negative left is valid: Tobbo(0) at -240 starts 16 pixels outside the
// left edge.
void TestDesign::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("inArea");
  QTest::addColumn<float>("left");
  QTest::addColumn<float>("top");
  QTest::addColumn<float>("width");
  QTest::addColumn<float>("height");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<bool>("measured");  // an auto-sized label: its text sets the size
  // The name serves both as the row's tag and as the key for the lookup. The float parameters
  // matter too: Qt Test rejects a value whose type differs from its column's, so the whole numbers
  // below must be converted before they are streamed.
  auto row = [](const char* name, bool inArea, float l, float t, float w, float h, bool visible,
                bool measured) {
    QTest::newRow(name) << QString::fromLatin1(name) << inArea << l << t << w << h << visible
                        << measured;
  };
  row("Area", false, 4560, 3840, 5895, 3255, true, false);
  row("LblNO", true, 0, 960, 720, 540, true, true);
  row("LblSI", true, 0, 0, 450, 540, true, true);
  row("Numero(0)", true, 4320, 1560, 1080, 360, false, true);
  row("Scritta", false, 120, 120, 4380, 495, true, true);
  row("Info", false, 6000, 7560, 810, 540, false, true);
  row("Operazione", false, 4080, 3120, 240, 495, false, true);
  row("Domanda", false, 5160, 1560, 4830, 495, true, true);
  row("Nuvolina3", false, 2880, 2760, 2775, 1215, true, false);
  row("Nuvolina2", false, 2760, 3960, 855, 375, true, false);
  row("Nuvolina1", false, 2280, 4320, 615, 375, true, false);
  row("Tobbo(1)", false, 1800, 5040, 2460, 3780, true, false);
  row("Tobbo(0)", false, -240, 3720, 2340, 3930, false, false);
}

void TestDesign::controls() {
  QFETCH(QString, name);
  QFETCH(bool, inArea);
  QFETCH(float, left);
  QFETCH(float, top);
  QFETCH(float, width);
  QFETCH(float, height);
  QFETCH(bool, visible);
  QFETCH(bool, measured);
  Contarelle window;
  tk::Control& c = control(window, name);
  QCOMPARE(c.Left(), left);
  QCOMPARE(c.Top(), top);
  if (measured) {
    // Liberation Sans has Arial's metrics: the same line height, and widths
    // within the rounding of a few glyphs to whole pixels.
    QCOMPARE(c.Height(), height);
    // The allowance is 6% of the width, but at least 15 twips, one pixel. For Scritta it is 262.8
    // twips; for Operazione 6% of 240 would be 14.4, less than a pixel, so the floor of 15
    // applies.
    QVERIFY2(std::abs(c.Width() - width) <= std::max(15.0f, width * 0.06f),
             qPrintable(QString::number(c.Width())));
  } else {
    QCOMPARE(c.Width(), width);
    QCOMPARE(c.Height(), height);
  }
  // This holds although the window is never shown: it is the control's own setting, whereas
  // QWidget::isVisible would be false for children of an unshown window.
  QCOMPARE(c.Visible(), visible);
  QWidget* parent = inArea ? window.Area.host() : window.form().host();
  QCOMPARE(c.container().host(), parent);
  // A control either has a widget of its own or, when widget() is null, is drawn by its container.
  // Both kinds must be found by name from the form's widget; findChild searches recursively, so
  // this covers the controls inside Area too.
  if (c.widget()) {
    QCOMPARE(c.widget()->parentWidget(), parent);
    QCOMPARE(window.form().widget()->findChild<QWidget*>(name), c.widget());
  } else {
    // Drawn by its container, which holds it, and found under its name.
    const std::vector<tk::Control*>& held = c.container().host()->controls();
    // Exactly one entry: zero would mean the container does not hold the control, two that it was
    // added twice.
    QCOMPARE(std::count(held.begin(), held.end(), &c), 1);
    QVERIFY(c.object());
    QCOMPARE(c.object()->parent(), parent);
    QCOMPARE(window.form().widget()->findChild<QObject*>(name), c.object());
  }
}

void TestDesign::labels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<float>("points");
  QTest::addColumn<quint32>("colour");
  QTest::addColumn<int>("alignment");
  // Colour numbers here have blue in the high byte and red in the low one, the reverse of Qt's RGB
  // order, so they go through tk::toQColor before being compared with a QColor.
  const quint32 blue = 0x00FF0000;
  QTest::newRow("LblNO") << "LblNO"
                         << "NO" << 24.0f << blue << 2;
  QTest::newRow("LblSI") << "LblSI"
                         << "SI" << 24.0f << blue << 2;
  QTest::newRow("Numero(0)") << "Numero(0)"
                             << "Numero" << 15.75f << tk::kSystemButtonText << 0;
  QTest::newRow("Scritta") << "Scritta"
                           << "Le contarelle con Tobbo" << 21.75f << blue << 2;
  QTest::newRow("Info") << "Info"
                        << "Info" << 24.0f << blue << 2;
  QTest::newRow("Operazione") << "Operazione"
                              << "?" << 21.75f << blue << 2;
  QTest::newRow("Domanda") << "Domanda"
                           << "Vuoi fare i conti con me?" << 21.75f << blue << 2;
}

void TestDesign::labels() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(float, points);
  QFETCH(quint32, colour);
  QFETCH(int, alignment);
  Contarelle window;
  // The cast is unchecked, so the table may name only controls that really are a tk::Label; a row
  // for Area or Tobbo(1) would be undefined behaviour.
  auto& label = static_cast<tk::Label&>(control(window, name));
  QCOMPARE(label.Caption(), caption);
  QCOMPARE(tk::accessibleOf(label)->text(QAccessible::Name), caption);
  QCOMPARE(label.fontName(), QStringLiteral("Arial"));
  QCOMPARE(label.FontSize(), points);
  QVERIFY(!label.FontBold());
  QCOMPARE(label.ForeColor(), colour);
  QCOMPARE(int(label.alignment()), alignment);
  QVERIFY(label.autoSize());
  QCOMPARE(label.colour(), tk::toQColor(colour));
}

void TestDesign::otherControls() {
  Contarelle window;
  QVERIFY(window.Autore.Caption().startsWith(QStringLiteral("di ")));
  // The pattern is anchored at the end only: the caption must close with an address in angle
  // brackets, whatever text comes before it.
  QVERIFY(window.Autore.Caption().contains(QRegularExpression(QStringLiteral("<[^@>]+@[^>]+>$"))));
  QCOMPARE(window.Autore.FontSize(), 9.75f);

  QCOMPARE(window.Area.widget()->cursor().shape(), Qt::CrossCursor);
  QCOMPARE(window.Area.widget()->palette().color(QPalette::Window),
           tk::toQColor(tk::kSystemWindowBackground));
  QCOMPARE(window.Numero(0).mousePointer(), tk::MousePointer::Icon);
  // QVERIFY leaves the function when it fails, so the next line never dereferences a null pointer.
  // BitmapCursor is the shape Qt reports for a cursor made from a picture.
  QVERIFY(window.Numero(0).pointer());
  QCOMPARE(window.Numero(0).pointer()->shape(), Qt::BitmapCursor);

  // Pictures are found by screen readers under what they show; Tobbo answers
  // a click, so he is a push button to them.
  for (std::int16_t i : {0, 1}) {
    QVERIFY(window.Tobbo(i).stretch());
    QAccessibleInterface* picture = tk::accessibleOf(window.Tobbo(i));
    QVERIFY(picture);
    QCOMPARE(picture->role(), QAccessible::Button);
    QVERIFY(picture->text(QAccessible::Name).startsWith(QStringLiteral("Tobbo ")));
  }
  QCOMPARE(tk::accessibleOf(window.Tobbo(1))->text(QAccessible::Name),
           QStringLiteral("Tobbo sorridente"));

  for (tk::Ellipse* cloud : {&window.Nuvolina1, &window.Nuvolina2, &window.Nuvolina3}) {
    QAccessibleInterface* shape = tk::accessibleOf(*cloud);
    QVERIFY(shape);
    QCOMPARE(shape->role(), QAccessible::Graphic);
    QVERIFY(!shape->text(QAccessible::Name).isEmpty());
  }
  QCOMPARE(QAccessible::queryAccessibleInterface(window.form().widget())->role(),
           QAccessible::Window);

  QVERIFY(!window.Tempo.Enabled());
  QCOMPARE(window.Tempo.Interval(), 0);
}

void TestDesign::windowAndMenu() {
  Contarelle window;
  QWidget* form = window.form().widget();
  QCOMPARE(form->objectName(), QStringLiteral("Contarelle"));
  QCOMPARE(form->windowTitle(), QStringLiteral("Contarelle"));
  QVERIFY(!form->windowIcon().isNull());
  QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 255, 192));

  QMenuBar* bar = window.form().menuBar();
  QCOMPARE(bar->actions().size(), 1);
  QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("File"));
  QCOMPARE(window.mnuFile.menu()->objectName(), QStringLiteral("mnuFile"));
  const QList<QAction*> commands = window.mnuFile.menu()->actions();
  // The count is checked before the entries are read by position, since at() must not be given an
  // index out of range. The order of the commands is therefore part of what is tested.
  QCOMPARE(commands.size(), 2);
  QCOMPARE(commands.at(0)->text(), QStringLiteral("&Opzioni"));
  QCOMPARE(commands.at(0)->objectName(), QStringLiteral("mnuOpzioni"));
  QCOMPARE(commands.at(1)->text(), QStringLiteral("&Esci"));
  QCOMPARE(commands.at(1)->objectName(), QStringLiteral("mnuEsci"));
  QVERIFY(window.mnuOpzioni.Enabled());
  QVERIFY(window.mnuEsci.Enabled());
}

void TestDesign::loadSetsTheDefaults() {
  Contarelle window;
  // The defaults must be there as soon as the window is constructed, without show(). A
  // SettingValue can hold text or a number, so isText() is checked as well as the value.
  QCOMPARE(window.Vel, SettingValue(std::int16_t(100)));
  QCOMPARE(window.MaxTab, std::int16_t(10));
  QCOMPARE(window.Nmax, SettingValue(std::int16_t(7)));
  QVERIFY(!window.Vel.isText());
  QVERIFY(!window.Nmax.isText());
  QCOMPARE(window.Nmax.toText(), QStringLiteral("7"));
}

void TestDesign::startsInTheInvitation() {
  Contarelle window;
  for (tk::Control* shown : std::initializer_list<tk::Control*>{
           &window.Scritta, &window.Autore, &window.Tobbo(1), &window.Nuvolina1, &window.Nuvolina2,
           &window.Nuvolina3, &window.Domanda, &window.Area, &window.LblSI, &window.LblNO}) {
    QVERIFY2(shown->Visible(), qPrintable(shown->name()));
  }
  for (tk::Control* hidden : std::initializer_list<tk::Control*>{
           &window.Tobbo(0), &window.Operazione, &window.Info, &window.Numero(0)}) {
    QVERIFY2(!hidden->Visible(), qPrintable(hidden->name()));
  }
  // Before an exercise starts the array holds only element 0, which is hidden, and there are no
  // velocities yet.
  QCOMPARE(window.Numero.count(), std::size_t(1));
  QVERIFY(window.velX().empty());
  QVERIFY(window.velY().empty());
  QVERIFY(!window.Tempo.Enabled());
  QVERIFY(!window.Tempo.isTicking());
  QVERIFY(window.mnuOpzioni.Enabled());
  QVERIFY(!window.risolto());
  QVERIFY(!window.infoInCaduta());
}

void TestDesign::showsCentredWithItsClientArea() {
  Contarelle window;
  window.show();
  QWidget* form = window.form().widget();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  // 10830 x 9120 twips below the menu bar: 722 x 608 pixels.
  QCOMPARE(window.form().host()->size(), QSize(722, 608));
  // The client area begins directly below the menu bar, so the bar's height adds to the window's
  // and takes nothing from the 608 pixels.
  QCOMPARE(window.form().host()->y(), window.form().menuBar()->height());
  const QPoint centre = form->screen()->availableGeometry().center();
  // The frame is measured only once the window is on screen: half of it may
  // be off the centre.
  const QRect outer = form->frameGeometry();
  // With a frame of 2 pixels at each side and 32 in all above and below, the slack is 1 + max(4,
  // 32) = 33 pixels. The extra 1 absorbs the rounding of QRect::center to whole pixels.
  const int slack = 1 + std::max(outer.width() - form->width(), outer.height() - form->height());
  QVERIFY(std::abs(outer.center().x() - centre.x()) <= slack);
  QVERIFY(std::abs(outer.center().y() - centre.y()) <= slack);
  // The width may equal the client area's when the frame has no sides, but the height must exceed
  // it, because the menu bar is always added.
  QVERIFY(window.form().Width() >= 10830);
  QVERIFY(window.form().Height() > 9120);
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the declaration, or the program would not link.
QTEST_MAIN(TestDesign)
#include "tst_design.moc"
