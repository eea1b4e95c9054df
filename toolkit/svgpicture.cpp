#include "toolkit/svgpicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tk {

QPixmap svgPixmap(const QString& path, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  return pixmap;
}

QIcon svgIcon(const QString& path) {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128}) {
    icon.addPixmap(svgPixmap(path, QSize(side, side)));
  }
  return icon;
}

}  // namespace tk
