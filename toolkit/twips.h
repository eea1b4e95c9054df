#pragma once

#include <QRect>

// Every position and size of a control is kept in twips (1/1440 inch) as the
// program wrote it. Pixels appear only here, when a Qt widget is placed.
namespace tk {

inline constexpr double kTwipsPerPixel = 15.0;

// Nearest logical pixel of a twip coordinate, kept within what a widget can take.
int twipsToPixels(double twips);
double pixelsToTwips(double pixels);

// The pixel box of a twip box: both edges are rounded, so neighbouring boxes
// meet without gaps; a negative size gives an empty box.
QRect pixelBox(float left, float top, float width, float height);

}  // namespace tk
