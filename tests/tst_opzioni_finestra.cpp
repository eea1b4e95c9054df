// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QScreen>
#include <QTest>

#include "options/opzionicontarelle.h"
#include "tests/optionsfixture.h"
#include "toolkit/accessibility.h"

// Compares the options dialog with its design, once as a shown window and once control by control.
// firstOpening opens it through withOptions over a visible main window and looks at modality, tab
// order, place, frame and accessible names, then cancels and checks that nothing was written and
// no window remains. design builds an OpzioniContarelle directly, without showing it, and compares
// one control per data row. Positions and sizes in the rows are in twips, while window sizes are
// in pixels.
class TestOpzioniFinestra : public QObject {
  Q_OBJECT

 private slots:
  void firstOpening();
  void design_data();
  void design();
};

void TestOpzioniFinestra::firstOpening() {
  tk::installAccessibility();
  Contarelle w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  bool leftOpen = false;
  const bool shown = withOptions(
      w,
      [&](OptionsDialog& d) {
        QCOMPARE(d.window->windowTitle(), QStringLiteral("Opzioni"));
        QVERIFY(d.window->isModal());
        QCOMPARE(d.window->windowModality(), Qt::ApplicationModal);
        // The dialog has no parent widget, so it is its application modality that keeps input from
        // the main window.
        QVERIFY(!d.window->parentWidget());
        QCOMPARE(d.TxtNMax->text(), QStringLiteral("7"));
        QCOMPARE(d.TxtVel->text(), QStringLiteral("100"));
        QCOMPARE(d.TxtMaxTab->text(), QStringLiteral("10"));
        QCOMPARE(d.window->focusWidget(), d.TxtNMax);

        // Tab walks the boxes, then OK, then Cancel.
        QList<QWidget*> order{d.TxtNMax};
        // Five steps from the first box give six entries; the last must be the first box again,
        // which shows that the tab order is closed.
        for (int i = 0; i < 5; ++i) {
          order << order.last()->nextInFocusChain();
          // The focus chain also holds widgets that take no focus. The last entry is moved on in
          // place until it is one that does, so such widgets do not count as steps.
          while (order.last()->focusPolicy() == Qt::NoFocus) {
            order.last() = order.last()->nextInFocusChain();
          }
        }
        QCOMPARE(order, (QList<QWidget*>{d.TxtNMax, d.TxtVel, d.TxtMaxTab, d.Command1, d.Command2,
                                         d.TxtNMax}));

        // Centred on the screen, the client area at its design size, resizable.
        const QRect screen = d.window->screen()->availableGeometry();
        // The frame geometry includes the window manager's decoration, which the size compared
        // below leaves out.
        const QRect frame = d.window->frameGeometry();
        // (Within the few pixels of a frame that is only known once shown.)
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 3);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 3);
        QCOMPARE(d.window->size(), QSize(393, 229));
        // Equal minimum and maximum sizes would fix the window at its design size.
        QVERIFY(d.window->minimumSize() != d.window->maximumSize());
        // A dialog, transient for the main window, with an ordinary frame.
        QCOMPARE(d.window->windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = d.window->windowFlags();
        for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
          QVERIFY(flags.testFlag(hint));
        }

        // Read aloud: each box by its caption, the two pictures by what they do.
        auto name = [](QWidget* widget) {
          return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name(d.TxtNMax), QStringLiteral("Numero pensieri"));
        QCOMPARE(name(d.TxtVel), QStringLiteral("Velocità dei pensieri"));
        // The spoken name of a box is the caption of the label above it, not the number it holds.
        QCOMPARE(name(d.TxtMaxTab),
                 QStringLiteral("Tobbo conosce le contarelle fino a quella del..."));
        QCOMPARE(name(d.Command1), QStringLiteral("OK"));
        QCOMPARE(name(d.Command2), QStringLiteral("Annulla"));
        // The buttons show pictures without text, so the names OK and Annulla reach a screen
        // reader only through accessibility.
        QVERIFY(d.Command1->text().isEmpty());
        QVERIFY(d.Command2->text().isEmpty());
        QVERIFY(!d.Command1->icon().isNull());
        QVERIFY(!d.Command2->icon().isNull());
        QCOMPARE(d.Command1->iconSize(), QSize(32, 32));

        // The main window takes no input meanwhile.
        QVERIFY(QApplication::activeModalWidget() == d.window);
        d.Command2->click();
      },
      &leftOpen);
  QVERIFY(shown);
  QVERIFY(!leftOpen);
  QCOMPARE(settingsOf(w), kDefaults);
  // Deferred deletions wait for the event loop, which does not run again in this test. They are
  // carried out here, so that the next check can find the window gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(!OptionsDialog::showing().window);
}

void TestOpzioniFinestra::design_data() {
  QTest::addColumn<QString>("name");
  // A pixel is 15 twips at 96 dots per inch, so a box of 975 by 600 twips measures 65 by 40
  // pixels.
  QTest::addColumn<QRect>("twips");  // left, top, width, height; a label's size is measured
  QTest::addColumn<float>("points");
  QTest::addColumn<int>("maxLength");
  QTest::addColumn<QString>("text");
  QTest::newRow("LblNmax") << "LblNmax" << QRect(240, 120, 2085, 330) << 14.25f << 0
                           << "Numero pensieri";
  QTest::newRow("TxtNMax") << "TxtNMax" << QRect(600, 480, 975, 600) << 20.25f << 2 << "7";
  QTest::newRow("LblVel") << "LblVel" << QRect(3120, 120, 2565, 330) << 14.25f << 0
                          << "Velocità dei pensieri";
  QTest::newRow("TxtVel") << "TxtVel" << QRect(3720, 480, 975, 600) << 20.25f << 3 << "100";
  QTest::newRow("LblTab") << "LblTab" << QRect(120, 1320, 5640, 330) << 14.25f << 0
                          << "Tobbo conosce le contarelle fino a quella del...";
  QTest::newRow("TxtMaxTab") << "TxtMaxTab" << QRect(2160, 1680, 975, 600) << 20.25f << 3 << "10";
  // The points, length and text of the button rows are fillers: the branch for buttons in design
  // does not read them.
  QTest::newRow("Command1") << "Command1" << QRect(2640, 2520, 1455, 735) << 0.0f << 0 << "";
  QTest::newRow("Command2") << "Command2" << QRect(4200, 2520, 1455, 735) << 0.0f << 0 << "";
}

void TestOpzioniFinestra::design() {
  QFETCH(QString, name);
  QFETCH(QRect, twips);
  QFETCH(float, points);
  QFETCH(int, maxLength);
  QFETCH(QString, text);
  // The settings are declared before the dialog and so outlive it. Their values 100, 7 and 10 are
  // the texts that the box rows expect.
  SettingValue vel(std::int16_t(100)), nmax(std::int16_t(7));
  std::int16_t maxTab = 10;
  OpzioniContarelle dialog({vel, nmax, maxTab});
  QCOMPARE(dialog.form().widget()->objectName(), QStringLiteral("OpzioniContarelle"));
  QCOMPARE(dialog.form().host()->size(), QSize(393, 229));
  QCOMPARE(dialog.form().widget()->palette().color(QPalette::Window), QColor(255, 255, 192));

  const std::initializer_list<tk::Control*> controls{
      &dialog.LblNmax, &dialog.TxtNMax,   &dialog.LblVel,   &dialog.TxtVel,
      &dialog.LblTab,  &dialog.TxtMaxTab, &dialog.Command1, &dialog.Command2};
  tk::Control* control = nullptr;
  for (tk::Control* c : controls) {
    if (c->name() == name) {
      control = c;
    }
  }
  // A row whose name matches no control ends here, before the pointer is used.
  QVERIFY(control);
  // Each control lies directly on the form, so its Left and Top count from the form's own corner.
  QCOMPARE(&control->container(), &dialog.form());
  QCOMPARE(control->Left(), float(twips.x()));
  QCOMPARE(control->Top(), float(twips.y()));
  if (auto* label = dynamic_cast<tk::Label*>(control)) {
    QCOMPARE(label->Caption(), text);
    QCOMPARE(label->FontSize(), points);
    QCOMPARE(label->fontName(), QStringLiteral("Arial"));
    QVERIFY(!label->FontBold());
    // The label takes its size from its caption. Its height is compared with the row but its width
    // is not, as that varies with the font in use.
    QVERIFY(label->autoSize());
    // Measured to its caption on one line.
    QCOMPARE(label->Height(), float(twips.height()));
  } else if (auto* box = dynamic_cast<tk::TextBox*>(control)) {
    QCOMPARE(control->Width(), float(twips.width()));
    QCOMPARE(control->Height(), float(twips.height()));
    QCOMPARE(control->widget()->objectName(), name);
    QCOMPARE(box->Text(), text);
    QCOMPARE(box->MaxLength(), maxLength);
    auto* edit = static_cast<QLineEdit*>(box->widget());
    // The row's 20.25 points are checked here in pixels: 20.25 × 96 / 72 = 27.
    QCOMPARE(edit->font().pixelSize(), 27);
    QVERIFY(!edit->font().bold());
    // The mask removes the vertical part of the alignment, which would otherwise make the
    // comparison fail.
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 255, 255));
  } else {
    // What is neither a label nor a text box is taken for a button without a check, so another
    // kind of control in the list needs its own branch before this one.
    auto* button = static_cast<tk::Button*>(control);
    QCOMPARE(control->widget()->objectName(), name);
    QCOMPARE(control->Width(), float(twips.width()));
    QCOMPARE(control->Height(), float(twips.height()));
    QCOMPARE(button->button()->palette().color(QPalette::Button), QColor(192, 255, 255));
    // The roles decide which button answers Enter and which answers Esc from anywhere in the
    // dialog, so exchanging them would make Enter discard the edits.
    QCOMPARE(button->role(),
             name == QLatin1String("Command1") ? tk::ButtonRole::Default : tk::ButtonRole::Cancel);
  }
}

// One box typed at a time, the other two as they open; then OK.
QTEST_MAIN(TestOpzioniFinestra)
#include "tst_opzioni_finestra.moc"
