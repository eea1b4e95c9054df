#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tk {

// Pictures are SVG resources, drawn at whatever size they are shown.
QPixmap svgPixmap(const QString& path, QSize size);
QIcon svgIcon(const QString& path);

}  // namespace tk
