// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/image.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

#include "toolkit/background.h"
#include "toolkit/svgpicture.h"
#include "toolkit/twips.h"

namespace tk {

namespace {
QString cacheKey(const QString& picture, QSize size, qreal ratio) {
  return QStringLiteral("tk.image:%1:%2x%3@%4")
      .arg(picture)
      .arg(size.width())
      .arg(size.height())
      .arg(ratio);
}
}  // namespace

Image::Image(Container& container, const ImageDesign& design)
    : Drawn(container, design.name, design.box, design.visible), design_(design) {
  if (!design.stretch && renderer().isValid()) {
    const QSize size = renderer().defaultSize();
    setMeasuredSize(float(pixelsToTwips(size.width())), float(pixelsToTwips(size.height())));
  }
}

Image::~Image() = default;

// A stretched picture shown from the start is read and drawn on a thread of
// its own, once, while its window is mapped. A paint that comes before the
// drawing is done leaves the picture out, and the picture is painted again
// as soon as it arrives: the window never waits for the thread.
void Image::drawAhead() {
  if (ahead_ || !design_.stretch || !Visible()) {
    return;
  }
  const QSize size = geometry().size();
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  if (size.isEmpty() || QPixmapCache::find(cacheKey(design_.picture, size, ratio), nullptr)) {
    return;
  }
  ahead_ = Ahead{size, ratio, inBackground([picture = design_.picture, size, ratio] {
                   QSvgRenderer renderer(picture);
                   return renderer.isValid() ? svgImage(renderer, size, ratio) : QImage();
                 }),
                 false, std::make_unique<QFutureWatcher<QImage>>()};
  // Told on this thread, and never once the picture has gone.
  QObject::connect(ahead_->done.get(), &QFutureWatcherBase::finished, [this] {
    if (ahead_ && ahead_->leftOut) {
      ahead_->leftOut = false;
      repaint();
    }
  });
  ahead_->done->setFuture(ahead_->image);
}

QSvgRenderer& Image::renderer() const {
  if (!renderer_) {
    renderer_ = std::make_unique<QSvgRenderer>(design_.picture);
  }
  return *renderer_;
}

// The picture is drawn once for each size and screen resolution it is shown
// at, and kept: moving it, or painting over it, costs a copy of the pixels.
void Image::paint(QPainter& painter) const {
  const QRect box = geometry();
  const QSize size = design_.stretch ? box.size() : renderer().defaultSize();
  if (size.isEmpty()) {
    return;
  }
  const qreal ratio = painter.device()->devicePixelRatioF();
  const QString key = cacheKey(design_.picture, size, ratio);
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    QImage image;
    if (ahead_ && ahead_->size == size && ahead_->ratio == ratio) {
      if (!ahead_->image.isFinished()) {
        ahead_->leftOut = true;
        return;
      }
      image = ahead_->image.result();
    }
    // Drawn ahead for another size or screen, it is of no use any more.
    ahead_.reset();
    if (image.isNull()) {
      if (!renderer().isValid()) {
        return;
      }
      image = svgImage(renderer(), size, ratio);
    }
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
  }
  const QRectF target(box.topLeft(), QSizeF(size));
  if (size == box.size()) {
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    return;
  }
  // A picture at its natural size in a box of another size shows what fits.
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
  painter.restore();
}

}  // namespace tk
