#include "toolkit/pointer.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "toolkit/svgpicture.h"

namespace tk {

namespace {
QCursor iconPointer() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(0, 0, 15, 15);
  painter.drawRect(5, 5, 5, 5);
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
        return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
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
