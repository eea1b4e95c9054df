// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures at every scale: run under QT_SCALE_FACTOR 1, 1.5 and 2, every
// picture, icon and pointer of the three windows must come out of its SVG at
// the screen's own resolution, never as a small bitmap blown up.
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <cmath>

#include "farewell/saluti.h"
#include "game/contarelle.h"
#include "options/opzionicontarelle.h"
#include "tests/place.h"
#include "toolkit/pointer.h"

namespace {
// The SVG drawn over `drawn` device pixels (a fraction at 150 %) of an image
// of `devicePixels`.
QImage rendered(const QString& svg, QSize devicePixels, QSizeF drawn) {
  // The image keeps a pixel ratio of 1, so the painter's coordinates are device pixels and the
  // caller does the scaling.
  QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The SVG fills `drawn`, not the whole image. A width of 33 at 150 % is 49.5 pixels in an image
  // of 50; stretched to 50, every edge would shift a little and count as a difference.
  renderer.render(&painter, QRectF(QPointF(), drawn));
  return image;
}

// The mean difference of two images of one size, 0 to 255 a channel.
double difference(QImage a, QImage b) {
  // One common format lets the rows be read as QRgb below, and premultiplied colour keeps
  // invisible pixels from adding a difference of their own.
  a = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  b = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The greatest possible difference, so images of unequal size fail the limit instead of being
  // read past their end.
  if (a.size() != b.size()) {
    return 255;
  }
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
             std::abs(qBlue(pa[x]) - qBlue(pb[x])) + std::abs(qAlpha(pa[x]) - qAlpha(pb[x]));
    }
  }
  // Four channels a pixel. Two empty images give 0/0, which is not a number and so fails the "less
  // than" check as well.
  return sum / (4.0 * a.width() * a.height());
}

// The same picture drawn at one logical pixel a pixel, then stretched.
QImage blownUp(const QString& svg, QSize logical, QSize devicePixels) {
  return rendered(svg, logical, logical)
      .scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// One row's case: the SVG it comes from, the pixmap the program shows, and its size in logical
// pixels, from which the device size is worked out.
struct Picture {
  QString svg;
  QPixmap shown;
  QSize logical;
};
}  // namespace

class TestHiDpi : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void drawnAtDeviceResolution_data();
  void drawnAtDeviceResolution();

 private:
  // Members are destroyed in reverse order, so the main window, whose settings are handed to the
  // options dialog, outlives it.
  std::unique_ptr<Contarelle> window_;
  std::unique_ptr<OpzioniContarelle> options_;
  std::unique_ptr<Saluti> farewell_;
  qreal scale_ = 1;
};

void TestHiDpi::initTestCase() {
  // Every expected size below is derived from this ratio.
  scale_ = qApp->devicePixelRatio();
  qInfo("device pixel ratio %g", scale_);
  window_ = std::make_unique<Contarelle>();
  window_->show();
  // Tobbo(0) is hidden in a window that has just been shown, and one row compares its picture.
  window_->Tobbo(0).setVisible(true);
  QVERIFY(QTest::qWaitForWindowExposed(window_->form().widget()));
  options_ = std::make_unique<OpzioniContarelle>(
      Impostazioni{window_->Vel, window_->Nmax, window_->MaxTab});
  options_->form().show();
  QVERIFY(QTest::qWaitForWindowExposed(options_->form().widget()));
  farewell_ = std::make_unique<Saluti>();
  farewell_->form().show();
  QVERIFY(QTest::qWaitForWindowExposed(farewell_->form().widget()));
}

void TestHiDpi::drawnAtDeviceResolution_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("welcome picture") << "Tobbo(1)";
  QTest::newRow("thinking picture") << "Tobbo(0)";
  QTest::newRow("window icon") << "icon";
  QTest::newRow("star pointer") << "star";
  QTest::newRow("OK button") << "Command1";
  QTest::newRow("Cancel button") << "Command2";
  QTest::newRow("waving tiger") << "Image2";
  QTest::newRow("Tobbo in sunglasses") << "Image1";
}

void TestHiDpi::drawnAtDeviceResolution() {
  QFETCH(QString, what);
  Contarelle& w = *window_;
  Picture picture;
  const auto shownImage = [](tk::Image& image) {
    // As the window draws it, alone.
    return Picture{image.picture(), place::drawnAlone(image), image.geometry().size()};
  };
  const auto shownButton = [this](tk::Button& button, const char* svg) {
    QPushButton* widget = button.button();
    // The icon size is logical; the ratio passed with it asks for the device pixels, 48 for a size
    // of 32 at 150 %.
    return Picture{QString::fromLatin1(svg), widget->icon().pixmap(widget->iconSize(), scale_),
                   widget->iconSize()};
  };
  if (what.startsWith(QStringLiteral("Tobbo"))) {
    picture = shownImage(w.Tobbo(what == QStringLiteral("Tobbo(0)") ? 0 : 1));
  } else if (what == QStringLiteral("Image2")) {
    picture = shownImage(farewell_->Image2);
  } else if (what == QStringLiteral("Image1")) {
    picture = shownImage(farewell_->Image1);
  } else if (what == QStringLiteral("Command1")) {
    picture = shownButton(options_->Command1, ":/assets/ok.svg");
  } else if (what == QStringLiteral("Command2")) {
    picture = shownButton(options_->Command2, ":/assets/annulla.svg");
  } else if (what == QStringLiteral("icon")) {
    picture = {QStringLiteral(":/assets/icona.svg"),
               w.form().widget()->windowIcon().pixmap(QSize(32, 32), scale_), QSize(32, 32)};
  } else {
    // The one row left is "star".
    const QString star = QStringLiteral(":/assets/stella.svg");
    picture = {star, tk::cursorFor(tk::MousePointer::Custom, star).pixmap(), QSize(32, 32)};
  }

  // Rounded to whole pixels, as a pixmap must be: 33 at 150 % becomes 50.
  const QSize device(qRound(picture.logical.width() * scale_),
                     qRound(picture.logical.height() * scale_));
  // Ratio and size are checked first, so the difference below speaks of content alone.
  QCOMPARE(picture.shown.devicePixelRatio(), scale_);
  QCOMPARE(picture.shown.size(), device);
  const QImage shown = picture.shown.toImage();
  const double fromSvg =
      difference(shown, rendered(picture.svg, device, QSizeF(picture.logical) * scale_));
  QVERIFY2(fromSvg < 1.0, qPrintable(QStringLiteral("differs from the SVG drawn at %1x%2 by %3")
                                         .arg(device.width())
                                         .arg(device.height())
                                         .arg(fromSvg)));
  // At scale 1 the stretched bitmap is the SVG drawing itself, so the two differences would be
  // equal and the check could not pass.
  if (scale_ > 1) {
    // The test can tell a blown-up bitmap from a sharp picture.
    const double fromBitmap = difference(shown, blownUp(picture.svg, picture.logical, device));
    // With 0.4 from the SVG, the bitmap must differ by more than 1.3; the 0.5 keeps the demand
    // real when the SVG matches exactly.
    QVERIFY2(fromBitmap > 2 * fromSvg + 0.5,
             qPrintable(QStringLiteral("as close to a blown-up bitmap (%1) as to the SVG (%2)")
                            .arg(fromBitmap)
                            .arg(fromSvg)));
  }
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
