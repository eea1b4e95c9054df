#include "toolkit/pointer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "toolkit/svgpicture.h"

namespace tk {

namespace {
QCursor iconPointer() {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(16, 16) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(0.5, 0.5, 15, 15));
  painter.drawRect(QRectF(5.5, 5.5, 5, 5));
  painter.end();
  return QCursor(pixmap, 7, 7);
}
}  // namespace

QCursor cursorFor(MousePointer kind, const QString& picture) {
  switch (kind) {
    case MousePointer::Crosshair:
      return QCursor(Qt::CrossCursor);
    case MousePointer::Icon:
      return iconPointer();
    case MousePointer::Custom:
      if (!picture.isEmpty()) {
        const QPixmap pixmap = svgPixmap(picture, QSize(32, 32));
        return QCursor(pixmap, 16, 16);
      }
      break;
    case MousePointer::Default:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

void applyPointer(QWidget* widget, MousePointer kind, const QString& picture) {
  if (kind == MousePointer::Default) {
    widget->unsetCursor();
  } else {
    widget->setCursor(cursorFor(kind, picture));
  }
}

}  // namespace tk
