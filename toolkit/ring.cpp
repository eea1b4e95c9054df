// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ring.h"

#include <QColor>
#include <QPainter>
#include <QRegion>

namespace tk::ring {

namespace {
// The dark blue of the ring stands out on the pale yellow of the windows and
// on the white of a panel; its white rim keeps it apart from what it lies on.
const QColor kRingColour(0, 0, 160);
constexpr int kRingWidth = 2;
constexpr int kRingGap = 1;
}  // namespace

void paint(QPainter& painter, const QRect& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect ring = box.adjusted(-kRingGap - kRingWidth, -kRingGap - kRingWidth,
                                  kRingGap + kRingWidth, kRingGap + kRingWidth);
  const QRect rim = ring.adjusted(-1, -1, 1, 1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::NoBrush);
  const QRegion rimBand = QRegion(rim).subtracted(QRegion(ring));
  const QRegion ringBand = QRegion(ring).subtracted(
      QRegion(ring.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)));
  for (const QRect& part : rimBand) {
    painter.fillRect(part, Qt::white);
  }
  for (const QRect& part : ringBand) {
    painter.fillRect(part, kRingColour);
  }
  painter.restore();
}

}  // namespace tk::ring
