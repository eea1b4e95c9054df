// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/pointer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <map>

#include "toolkit/svgpicture.h"

namespace tk {

namespace {
// Makes the cursor for a pointer kind and records on a widget which one it was given.
// applyPointer() sets the cursor and a dynamic property together; hasOwnPointer() and ownPointer()
// read only the property, so they still answer rightly after other code has changed the cursor on
// show.
QCursor iconPointer(qreal ratio) {
  QPixmap pixmap(QSize(16, 16) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::white);
  // A pen 1 wide centred on 0.5 covers 0 to 1, and on 15.5 covers 15 to 16, so the outline fills
  // whole pixels and stays inside the 16 by 16 picture.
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
    case MousePointer::Icon: {
      // Every thought shows it: drawn once for each resolution, and kept
      // to the end (never destroyed after the application that drew it).
      static auto* drawn = new std::map<qreal, QCursor>;
      const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
      auto found = drawn->find(ratio);
      if (found == drawn->end()) {
        found = drawn->emplace(ratio, iconPointer(ratio)).first;
      }
      return found->second;
    }
    case MousePointer::Custom:
      if (!picture.isEmpty()) {
        const QPixmap pixmap = svgPixmap(picture, QSize(32, 32));
        return QCursor(pixmap, 16, 16);
      }
      // Without a picture, Custom falls through to the arrow.
      break;
    case MousePointer::Default:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

namespace {
constexpr char kPointerProperty[] = "tk.pointer";
}

void applyPointer(QWidget* widget, MousePointer kind, const QString& picture) {
  if (kind == MousePointer::Default) {
    widget->unsetCursor();
    // Setting an invalid QVariant removes the dynamic property, which makes hasOwnPointer() false
    // again.
    widget->setProperty(kPointerProperty, QVariant());
  } else {
    const QCursor cursor = cursorFor(kind, picture);
    widget->setCursor(cursor);
    widget->setProperty(kPointerProperty, QVariant::fromValue(cursor));
  }
}

bool hasOwnPointer(const QWidget* widget) {
  return widget->property(kPointerProperty).isValid();
}

QCursor ownPointer(const QWidget* widget) {
  return widget->property(kPointerProperty).value<QCursor>();
}

}  // namespace tk
