#include "toolkit/svgpicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace tk {

QPixmap svgPixmap(const QString& path, QSize size) {
  // Drawn at the resolution of the sharpest screen, so it stays crisp there.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(size * ratio);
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

QIcon svgIcon(const QString& path) {
  // Qt's SVG icon engine draws the picture afresh at every size and scale asked.
  return QIcon(path);
}

}  // namespace tk
