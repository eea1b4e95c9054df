// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The border a window draws around itself where the client draws its frame.

class QPainter;
class QPalette;
class QRect;

namespace tk {

// Two lines at the edge of a window that draws its own frame: a dark one
// outside, which stands out from light windows behind it, and a light one
// inside, which stands out from a dark desktop. The window's children stand
// inside them.
struct Border {
  static int widthInPixels();
  static void paint(QPainter& painter, const QRect& window, const QPalette& palette);
};

}  // namespace tk
