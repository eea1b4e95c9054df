// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns twips into logical pixels and back: the only place that knows pixels.

#include <QRect>
#include <algorithm>
#include <cmath>

// Every position and size of a control is kept in twips (1/1440 inch) as the
// program wrote it. Pixels appear only here, when a control is placed.
namespace tk {

inline constexpr double kTwipsPerPixel = 15.0;
// Far beyond any screen, small enough that sums of two never overflow an int.
inline constexpr double kPixelLimit = 1 << 24;

// Nearest logical pixel of a twip coordinate (halves away from zero), kept
// within what a widget can take; not a number gives 0. Worked inline: every
// thought is placed this way twice a tick.
inline int twipsToPixels(double twips) {
  const double px = twips / kTwipsPerPixel;
  if (!(px > -kPixelLimit && px < kPixelLimit)) {
    return std::isnan(px) ? 0 : int(px < 0 ? -kPixelLimit : kPixelLimit);
  }
  // Within the limit both the whole part and the rest are exact.
  const int whole = static_cast<int>(px);
  const double rest = px - whole;
  return whole + int(rest >= 0.5) - int(rest <= -0.5);
}

double pixelsToTwips(double pixels);

// Where a control starts and how far it reaches along one axis, in pixels.
struct PixelSpan {
  int start = 0;
  int length = 0;
};

// Both edges are rounded, so neighbouring boxes meet without gaps; a
// negative size gives an empty span.
inline PixelSpan pixelSpan(float start, float size) {
  const int first = twipsToPixels(start);
  const int end = twipsToPixels(double(start) + std::max(0.0f, size));
  return {first, std::max(0, end - first)};
}

// The pixel box of a twip box, each axis as pixelSpan.
inline QRect pixelBox(float left, float top, float width, float height) {
  const PixelSpan across = pixelSpan(left, width);
  const PixelSpan down = pixelSpan(top, height);
  return QRect(across.start, down.start, across.length, down.length);
}

}  // namespace tk
