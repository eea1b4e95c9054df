// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar and the border of a window that draws its own frame.
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "toolkit/border.h"
#include "toolkit/titlebar.h"

class TestTitleBar : public QObject {
  Q_OBJECT

 private slots:
  void titleColourFollowsActivation_data();
  void titleColourFollowsActivation();
  void titleIsRepaintedWhenActivationChanges();
  void borderIsDarkOutsideAndLightInside();
};

void TestTitleBar::titleColourFollowsActivation_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("active");
  QTest::addColumn<QColor>("colour");
  QPalette plain;  // inactive text as active text, as Qt's own
  plain.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
  plain.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
  plain.setColor(QPalette::Disabled, QPalette::WindowText, QColor(190, 190, 190));
  QPalette desktop = plain;  // a desktop with a colour of its own for inactive titles
  desktop.setColor(QPalette::Inactive, QPalette::WindowText, QColor(90, 90, 120));
  QTest::newRow("active") << plain << true << QColor(Qt::black);
  QTest::newRow("inactive, greyed") << plain << false << QColor(190, 190, 190);
  QTest::newRow("inactive, the desktop's") << desktop << false << QColor(90, 90, 120);
  QTest::newRow("active, the desktop's") << desktop << true << QColor(Qt::black);
}

void TestTitleBar::titleColourFollowsActivation() {
  QFETCH(QPalette, palette);
  QFETCH(bool, active);
  QFETCH(QColor, colour);
  QCOMPARE(tk::TitleBar::titleColour(palette, active), colour);
}

namespace {
// The darkest grey of the caption in the window as last painted on the screen.
int darkestOfCaption(QWidget& window, const tk::TitleBar& bar) {
  const QImage shot = window.screen()
                          ->grabWindow(window.winId(), bar.x(), bar.y(), bar.width(), bar.height())
                          .toImage();
  int darkest = 255;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = shot.width() / 4; x < shot.width() * 3 / 4; ++x) {
      darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    }
  }
  return darkest;
}
}  // namespace

// The colour chosen when it was first painted, inactive, must not stay once
// the window is active, nor the active one once it is not.
void TestTitleBar::titleIsRepaintedWhenActivationChanges() {
  QWidget other;
  other.resize(100, 100);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Info"));
  window.resize(300, 120);
  tk::TitleBar bar(&window);
  bar.setGeometry(0, 0, 300, tk::TitleBar::heightInPixels());
  const int activeInk = qGray(tk::TitleBar::titleColour(bar.palette(), true).rgb());
  const int inactiveInk = qGray(tk::TitleBar::titleColour(bar.palette(), false).rgb());
  QVERIFY(inactiveInk - activeInk > 100);

  other.show();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTRY_VERIFY(darkestOfCaption(window, bar) <= activeInk + 40);
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QTRY_VERIFY(darkestOfCaption(window, bar) >= inactiveInk - 40);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTRY_VERIFY(darkestOfCaption(window, bar) <= activeInk + 40);
}

void TestTitleBar::borderIsDarkOutsideAndLightInside() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor(255, 255, 192));  // the game's light yellow, behind nothing
  QPalette palette;
  {
    QPainter painter(&image);
    tk::Border::paint(painter, image.rect(), palette);
  }
  QCOMPARE(tk::Border::widthInPixels(), 2);
  for (const QPoint& edge : {QPoint(0, 15), QPoint(39, 15), QPoint(20, 0), QPoint(20, 29)}) {
    QCOMPARE(image.pixel(edge), palette.color(QPalette::Shadow).rgb());
  }
  for (const QPoint& edge : {QPoint(1, 15), QPoint(38, 15), QPoint(20, 1), QPoint(20, 28)}) {
    QCOMPARE(image.pixel(edge), palette.color(QPalette::Light).rgb());
  }
  QCOMPARE(image.pixel(20, 15), QColor(255, 255, 192).rgb());  // the inside untouched
}

QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
