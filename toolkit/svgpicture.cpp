// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/svgpicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace tk {

// Both functions stretch an SVG over the whole box on a transparent canvas, so a picture that
// fails to load leaves it blank. This one loads the file on every call; svgImage draws with its
// caller's renderer.
QPixmap svgPixmap(const QString& path, QSize size) {
  // Drawn at the resolution of the sharpest screen, so it stays crisp there.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(size * ratio);
  // From here the painter works in logical units, which is why render() gets the unscaled size.
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
  }
  return pixmap;
}

QImage svgImage(QSvgRenderer& renderer, QSize size, qreal ratio) {
  // Rounded up to keep partial pixels: 17 at 1.25 is 21.25, so 22.
  QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds uninitialised memory.
  image.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
  }
  return image;
}

}  // namespace tk
