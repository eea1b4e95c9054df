// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/shape.h"

#include <QPainter>

namespace tk {

Ellipse::Ellipse(Container& container, const ShapeDesign& design)
    : Drawn(container, design.name, design.box, design.visible), design_(design) {}

void Ellipse::paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(toQColor(design_.borderColour), 1.0));
  painter.setBrush(Qt::NoBrush);
  // The pen reaches half a pixel to either side of its path, so the path is inset by that much: a
  // box 10 wide gets one 9 wide.
  painter.drawEllipse(QRectF(geometry()).adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

}  // namespace tk
