// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>

#include "toolkit/container.h"
#include "toolkit/control.h"
#include "toolkit/drawn.h"
#include "toolkit/menu.h"
#include "toolkit/pointertracker.h"
#include "toolkit/surface.h"

// Where a control stands in its window, for mouse events sent to the window
// as a hand makes them: most controls have no widget of their own, they are
// drawn by their container.
namespace place {

inline QWidget* hostOf(const tk::Control& control) {
  return control.container().host();
}

inline QWindow* windowOf(const tk::Control& control) {
  return hostOf(control)->window()->windowHandle();
}

// A point of the control (in its own pixels), in the coordinates of its window.
inline QPoint of(const tk::Control& control, QPoint inside) {
  QWidget* host = hostOf(control);
  return host->mapTo(host->window(), control.geometry().topLeft() + inside);
}

inline QPoint centreOf(const tk::Control& control) {
  return of(control, QRect(QPoint(), control.geometry().size()).center());
}

// A left click handed to the control itself, wherever it stands in the
// stacking, as QTest hands one to a widget: a control with a widget gets it
// through Qt, a drawn one through the door every way in takes.
inline void clickControl(tk::Control& control) {
  if (QWidget* widget = control.widget()) {
    QTest::mouseClick(widget, Qt::LeftButton);
    return;
  }
  static_cast<tk::Drawn&>(control).click();
}

// A menu command chosen: its event runs once the menu has been answered, on
// the next turn of the event loop, which this turn is.
inline void choose(tk::MenuItem& item) {
  item.action()->trigger();
  QCoreApplication::sendPostedEvents(item.action(), QEvent::MetaCall);
}

// The touch screen that test taps come from.
inline QPointingDevice* touchScreen() {
  static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
  return device;
}

// A finger put down and lifted at a point of the window.
inline void tap(QWindow* window, QPoint at) {
  QTest::touchEvent(window, touchScreen()).press(0, at, window);
  QTest::touchEvent(window, touchScreen()).release(0, at, window);
}

// A drawn control painted alone, as its container paints it, at the
// container's resolution: transparent wherever it draws nothing.
inline QPixmap drawnAlone(const tk::Drawn& control) {
  const qreal ratio = hostOf(control)->devicePixelRatioF();
  const QSize size = control.geometry().size();
  QPixmap pixmap(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.translate(-control.geometry().topLeft());
  control.paint(painter);
  return pixmap;
}

}  // namespace place
