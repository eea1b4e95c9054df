// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ring that shows the keyboard focus round a control, as its container
// or its lid paints it.

#include <QRect>

class QPainter;

namespace tk::ring {

// Room the ring takes round a control's box, in logical pixels.
constexpr int kMargin = 4;

// A box with the ring's room round it.
inline QRect around(const QRect& box) {
  return box.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

// Paints the ring round the control's box.
void paint(QPainter& painter, const QRect& box);

}  // namespace tk::ring
