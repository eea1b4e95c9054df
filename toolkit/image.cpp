#include "toolkit/image.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

#include "toolkit/twips.h"

namespace tk {

Image::Image(Container& container, const ImageDesign& design)
    : Drawn(container, design.name, design.box, design.visible), design_(design) {
  if (!design.stretch && renderer().isValid()) {
    const QSize size = renderer().defaultSize();
    setMeasuredSize(float(pixelsToTwips(size.width())), float(pixelsToTwips(size.height())));
  }
  addToContainer();
}

Image::~Image() = default;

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
  const QString key = QStringLiteral("tk.image:%1:%2x%3@%4")
                          .arg(design_.picture)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(ratio);
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    if (!renderer().isValid()) {
      return;
    }
    pixmap =
        QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter picture(&pixmap);
    picture.setRenderHint(QPainter::Antialiasing);
    renderer().render(&picture, QRectF(QPointF(), QSizeF(size)));
    picture.end();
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
