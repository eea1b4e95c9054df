// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns the designs' font names and point sizes into Qt fonts that Linux has.

#include <QFont>
#include <QString>

namespace tk {

// Font sizes are points at 96 dots per inch: one point is 4/3 of a logical
// pixel, 20 twips. Labels measure and draw at the nearest whole pixel size,
// so a size gives the same text box on every screen. A bitmap font that Linux
// lacks is replaced by a sans serif of about its size, and Arial, where it is
// missing, by Liberation Sans, which has its metrics.
QFont designFont(const QString& family, float points, bool bold);

// A substitute font may set a caption a few percent wider than the font its
// box was measured with. Returns the letter spacing, in logical pixels (0 or
// less), that sets the text on one line within the width in logical pixels: 0
// when it fits as it is, or when it would have to be narrowed by more than
// kMostNarrowing percent, which would show. Spacing is no new font engine:
// the font's glyphs are kept, only set closer.
inline constexpr int kMostNarrowing = 5;
double fittingSpacing(const QFont& font, const QString& text, int width);

}  // namespace tk
