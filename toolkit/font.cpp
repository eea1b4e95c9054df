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
double advance(QFont font, const QString& text, int stretch) {
  font.setStretch(stretch);
  return QFontMetricsF(font).horizontalAdvance(text);
}
}  // namespace

// Every stretch tried sets up a font engine of its own: the search starts at
// the stretch worked out from the width at 100 %, which a stretch scales, and
// goes down; that first guess fits the designs' captions.
int fittingStretch(const QFont& font, const QString& text, int width) {
  if (text.isEmpty() || width <= 0) {
    return 100;
  }
  const double natural = advance(font, text, 100);
  if (std::ceil(natural) <= width) {
    return 100;
  }
  const int guess = int(std::floor(100.0 * width / natural));
  for (int stretch = std::clamp(guess, 100 - kMostNarrowing, 99); stretch >= 100 - kMostNarrowing;
       --stretch) {
    if (std::ceil(advance(font, text, stretch)) <= width) {
      return stretch;
    }
  }
  return 100;
}

}  // namespace tk
