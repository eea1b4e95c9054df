// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/border.h"

#include <QPainter>
#include <QPalette>

namespace tk {

namespace {
// Draws two nested one-pixel outlines just inside a window's rectangle, which take up 2 pixels on
// each side.
constexpr int kLine = 1;
}  // namespace

int Border::widthInPixels() {
  return 2 * kLine;
}

void Border::paint(QPainter& painter, const QRect& window, const QPalette& palette) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette.color(QPalette::Shadow), 0));
  // A one-pixel outline reaches one pixel past the rectangle's width and height: for a window 100
  // wide, width 99 covers x 0 to 99.
  painter.drawRect(window.adjusted(0, 0, -1, -1));
  painter.setPen(QPen(palette.color(QPalette::Light), 0));
  painter.drawRect(window.adjusted(kLine, kLine, -1 - kLine, -1 - kLine));
  painter.restore();
}

}  // namespace tk
