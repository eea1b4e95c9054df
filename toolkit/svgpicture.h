// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws SVG pictures into pixmaps and images.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QSvgRenderer;

namespace tk {

// Pictures are SVG resources, drawn at whatever size they are shown.
QPixmap svgPixmap(const QString& path, QSize size);
// A picture drawn to fill a box of a size in logical pixels, in the pixels of
// a screen of the given ratio. Safe on any thread.
QImage svgImage(QSvgRenderer& renderer, QSize size, qreal ratio);

}  // namespace tk
