// SPDX-License-Identifier: GPL-3.0-or-later
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "toolkit/form.h"

#include "tests/toolkitfixture.h"

using namespace fixture;

namespace {
// A shown window that counts its Resize events and notes the outer size each saw.
struct Window {
  Window() {
    form.onResize = [this] { sizes << QSizeF(form.Width(), form.Height()); };
    form.show();
  }
  int resizes() const { return int(sizes.size()); }
  tk::Form form{formDesign()};
  QList<QSizeF> sizes;
};

// The window with its frame, in pixels, as the platform reports it.
QRect outerPixels(const tk::Form& form) {
  return form.widget()->windowHandle()->frameGeometry();
}
}  // namespace

class TestOuterSize : public QObject {
  Q_OBJECT

 private slots:
  void firstShowRaisesResizeWithTheFrame();
  void outerSizeIsTheFramePlusTheClient_data();
  void outerSizeIsTheFramePlusTheClient();
  void unchangedOuterSizeRaisesNoResize();
  void minimisingAndRestoringRaiseResize();
  void maximisingRaisesResize();
  void centredWithItsFrame();
};

void TestOuterSize::firstShowRaisesResizeWithTheFrame() {
  Window w;
  QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
  QVERIFY(w.resizes() >= 1);
  const QRect outer = outerPixels(w.form);
  QCOMPARE(w.sizes.last(), QSizeF(outer.width() * 15.0, outer.height() * 15.0));
  // 6000 x 4500 twips of client area: 400 x 300 pixels inside the frame.
  QCOMPARE(w.form.widget()->size(), QSize(400, 300));
  QVERIFY(w.form.Width() >= 6000);
  QVERIFY(w.form.Height() >= 4500);
}

void TestOuterSize::outerSizeIsTheFramePlusTheClient_data() {
  QTest::addColumn<float>("width");
  QTest::addColumn<float>("height");
  QTest::newRow("wider") << 9000.f << 4500.f;
  QTest::newRow("wider than 16 bits") << 40005.f << 12000.f;
  QTest::newRow("tiny") << 300.f << 150.f;
  QTest::newRow("between two pixels") << 9007.4f << 4507.6f;
}

void TestOuterSize::outerSizeIsTheFramePlusTheClient() {
  QFETCH(float, width);
  QFETCH(float, height);
  Window w;
  QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
  const QSize frame = outerPixels(w.form).size() - w.form.widget()->size();
  const int resizes = w.resizes();
  w.form.setOuterSize(width, height);
  const float wantedWidth = float(std::round(width / 15) * 15);
  const float wantedHeight = float(std::round(height / 15) * 15);
  QTRY_COMPARE(w.form.Width(), wantedWidth);
  QCOMPARE(w.form.Height(), wantedHeight);
  QCOMPARE(w.form.widget()->size() + frame, outerPixels(w.form).size());
  QCOMPARE(w.resizes(), resizes + 1);
  QCOMPARE(w.sizes.last(), QSizeF(wantedWidth, wantedHeight));
}

void TestOuterSize::unchangedOuterSizeRaisesNoResize() {
  Window w;
  QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
  // The last resize told of the outer size the window has.
  const auto inTwips = [](QSize pixels) {
    return QSizeF(pixels.width() * 15.0, pixels.height() * 15.0);
  };
  QTRY_VERIFY(!w.sizes.isEmpty() && w.sizes.last() == inTwips(outerPixels(w.form).size()));
  const QSizeF shownSize = w.sizes.last();
  const int resizes = w.resizes();
  const QPoint moved = outerPixels(w.form).topLeft() + QPoint(30, 20);
  w.form.widget()->move(moved);
  QTRY_COMPARE(outerPixels(w.form).topLeft(), moved);
  w.form.setOuterSize(w.form.Width(), w.form.Height());
  // A resize raised for nothing would come before the one a new size raises:
  // that one must be the only one.
  w.form.setOuterSize(w.form.Width() + 1500, w.form.Height());
  QTRY_COMPARE(w.resizes(), resizes + 1);
  QCOMPARE(w.sizes.last(), shownSize + QSizeF(1500, 0));
  QTest::qWait(50);  // and no resize comes after it
  QCOMPARE(w.resizes(), resizes + 1);
}

void TestOuterSize::minimisingAndRestoringRaiseResize() {
  Window w;
  QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
  w.form.setOuterSize(7500, 6000);
  QTRY_COMPARE(w.form.Width(), 7500.f);
  const int resizes = w.resizes();
  w.form.widget()->showMinimized();
  QTRY_COMPARE(w.resizes(), resizes + 1);
  QVERIFY(w.form.widget()->isMinimized());
  // Nothing special: the size the window reports, whatever it is.
  QCOMPARE(w.sizes.last(), QSizeF(w.form.Width(), w.form.Height()));
  w.form.widget()->showNormal();
  QTRY_COMPARE(w.resizes(), resizes + 2);
  QVERIFY(!w.form.widget()->isMinimized());
  QCOMPARE(w.sizes.last(), QSizeF(7500, 6000));
}

void TestOuterSize::maximisingRaisesResize() {
  Window w;
  QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
  const QSizeF normal(w.form.Width(), w.form.Height());
  w.form.widget()->showMaximized();
  QTRY_VERIFY(w.sizes.last() != normal);
  const QRect available = w.form.widget()->screen()->availableGeometry();
  QTRY_COMPARE(outerPixels(w.form).size(), available.size());
  QCOMPARE(w.sizes.last(), QSizeF(available.width() * 15.0, available.height() * 15.0));
  w.form.widget()->showNormal();
  QTRY_COMPARE(w.sizes.last(), normal);
}

void TestOuterSize::centredWithItsFrame() {
  Window w;
  QVERIFY(QTest::qWaitForWindowExposed(w.form.widget()));
  const QRect available = w.form.widget()->screen()->availableGeometry();
  // Centred to the pixel: the frame's centre is within half a pixel of the screen's.
  QTRY_VERIFY(std::abs(2 * outerPixels(w.form).x() + outerPixels(w.form).width() -
                       (2 * available.x() + available.width())) <= 1);
  const QRect outer = outerPixels(w.form);
  QVERIFY(outer.size() != w.form.widget()->size());  // there is a frame to centre
  QVERIFY2(std::abs(2 * outer.y() + outer.height() - (2 * available.y() + available.height())) <= 1,
           qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                          .arg(outer.x())
                          .arg(outer.y())
                          .arg(outer.width())
                          .arg(outer.height())
                          .arg(available.width())
                          .arg(available.height())));
}

QTEST_MAIN(TestOuterSize)
#include "tst_outersize.moc"
