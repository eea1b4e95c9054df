// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/titlebar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace tk {

namespace {
constexpr int kHeight = 30;  // as tall as Qt's own title bar on Wayland
constexpr int kIcon = 22;
constexpr int kMargin = 5;
constexpr int kButton = 18;
}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("titleBar"));
  setAccessibleName(window->windowTitle());
  // The colours of every other title bar of the desktop, not the window's.
  setPalette(QApplication::palette());
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

bool TitleBar::wanted() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int TitleBar::heightInPixels() {
  return kHeight;
}

QColor TitleBar::titleColour(const QPalette& palette, bool active) {
  const QColor activeInk = palette.color(QPalette::Active, QPalette::WindowText);
  if (active) {
    return activeInk;
  }
  // A palette that draws inactive text as active text, as Qt's own does, has
  // the greyed text of disabled controls for it, as Qt's frame on Wayland.
  const QColor inactiveInk = palette.color(QPalette::Inactive, QPalette::WindowText);
  return inactiveInk != activeInk ? inactiveInk
                                  : palette.color(QPalette::Disabled, QPalette::WindowText);
}

// The window passes its activation and deactivation on to its children: the
// title follows them. (A palette whose active and inactive colours are the
// same, as Qt's own, would have Qt repaint nothing.)
bool TitleBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
      update();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

QRect TitleBar::closeBox() const {
  return QRect(width() - kButton - 8, (kHeight - kButton) / 2, kButton, kButton);
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = titleColour(palette(), window()->isActiveWindow());
  const QIcon icon = window()->windowIcon();
  int textLeft = kMargin;
  if (!icon.isNull()) {
    icon.paint(&painter, QRect(kMargin, (kHeight - kIcon) / 2, kIcon, kIcon));
    textLeft += kIcon + kMargin;
  }
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRect(textLeft, 0, closeBox().left() - kMargin - textLeft, kHeight),
                   Qt::AlignCenter, window()->windowTitle());

  QPen pen(ink, 2);
  painter.setPen(pen);
  const QRectF cross = QRectF(closeBox()).adjusted(5, 5, -5, -5);
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.bottomLeft(), cross.topRight());
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  closing_ = closeBox().contains(event->position().toPoint());
  if (!closing_ && window()->windowHandle()) {
    window()->windowHandle()->startSystemMove();
  }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && closing_ &&
      closeBox().contains(event->position().toPoint())) {
    window()->close();  // as the compositor's close would: the window's Unload
  }
  closing_ = false;
}

}  // namespace tk
