#include "toolkit/twips.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {
// Far beyond any screen, small enough that sums of two never overflow an int.
constexpr double kPixelLimit = 1 << 24;
}  // namespace

int twipsToPixels(double twips) {
  const double px = twips / kTwipsPerPixel;
  if (std::isnan(px)) {
    return 0;
  }
  return static_cast<int>(std::lround(std::clamp(px, -kPixelLimit, kPixelLimit)));
}

double pixelsToTwips(double pixels) {
  return pixels * kTwipsPerPixel;
}

QRect pixelBox(float left, float top, float width, float height) {
  const int x = twipsToPixels(left);
  const int y = twipsToPixels(top);
  const int right = twipsToPixels(double(left) + std::max(0.0f, width));
  const int bottom = twipsToPixels(double(top) + std::max(0.0f, height));
  return QRect(x, y, std::max(0, right - x), std::max(0, bottom - y));
}

}  // namespace tk
