// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tk {

namespace {
// Designs name a few bitmap fonts that Linux lacks; each is drawn with a plain
// sans serif of about its size that Debian ships (fonts-liberation).
QString availableFamily(const QString& family) {
  if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Sans");
  }
  // Where Arial itself is missing, its metric twin is asked for by name:
  // the font the system would pick for Arial anyway, found without a search
  // for a replacement at every start.
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
    static const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    if (!installed) {
      return QStringLiteral("Liberation Sans");
    }
  }
  return family;
}
}  // namespace

QFont designFont(const QString& family, float points, bool bold) {
  QFont font(availableFamily(family));
  // Below one pixel nothing can be drawn; the size as written is kept by the label.
  const double pixels = std::clamp(std::round(double(points) * 96.0 / 72.0), 1.0, 4096.0);
  font.setPixelSize(int(pixels));
  font.setBold(bold);
  return font;
}

namespace {
double advance(QFont font, const QString& text, double spacing) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return QFontMetricsF(font).horizontalAdvance(text);
}
}  // namespace

// Each character's advance takes the spacing once: the search starts at the
// spacing worked out from the width at none, and closes up in steps of a
// sixty-fourth of a pixel, the unit of Qt's text layout.
double fittingSpacing(const QFont& font, const QString& text, int width) {
  if (text.isEmpty() || width <= 0) {
    return 0;
  }
  const double natural = advance(font, text, 0);
  if (std::ceil(natural) <= width) {
    return 0;
  }
  if (natural * (100 - kMostNarrowing) / 100 > width) {
    return 0;
  }
  const double step = 1.0 / 64;
  const double most = -natural * kMostNarrowing / 100 / text.size();
  for (double spacing = std::min(-step, std::floor((width - natural) / text.size() / step) * step);
       spacing >= most - step; spacing -= step) {
    if (std::ceil(advance(font, text, spacing)) <= width) {
      return spacing;
    }
  }
  return 0;
}

}  // namespace tk
