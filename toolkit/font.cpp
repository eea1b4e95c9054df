#include "toolkit/font.h"

#include <algorithm>
#include <cmath>

namespace tk {

QFont designFont(const QString& family, float points, bool bold) {
  QFont font(family);
  // Below one pixel nothing can be drawn; the size as written is kept by the label.
  const double pixels = std::clamp(std::round(double(points) * 96.0 / 72.0), 1.0, 4096.0);
  font.setPixelSize(int(pixels));
  font.setBold(bold);
  return font;
}

}  // namespace tk
