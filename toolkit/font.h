#pragma once

#include <QFont>
#include <QString>

namespace tk {

// Font sizes are points at 96 dots per inch: one point is 4/3 of a logical
// pixel, 20 twips. Labels measure and draw at the nearest whole pixel size,
// so a size gives the same text box on every screen. A bitmap font that Linux
// lacks is replaced by a sans serif of about its size, and Arial, where it is
// missing, by Liberation Sans, which has its metrics.
QFont designFont(const QString& family, float points, bool bold);

}  // namespace tk
