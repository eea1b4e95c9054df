// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Icons drawn from SVG pictures by the program itself, sharp at every size
// and screen resolution; a window's icon has the usual sizes drawn ahead.

#include <QIcon>
#include <QString>

namespace tk {

// A window's icon from an SVG picture. The sizes a window manager is sent
// are drawn on a thread of their own while the window is being made, so
// that showing the window does not wait for them; any other size is drawn
// when it is asked for. Sharp at every size and screen resolution.
QIcon svgWindowIcon(const QString& path);
// An icon from an SVG picture (a button's), each size drawn when it is first
// asked for. Drawn here rather than by Qt's SVG icon plugin, which Debian 13
// ships apart from the SVG library (qt6-svg-plugins), so a button's picture
// never depends on a plugin being installed.
QIcon svgIcon(const QString& path);

}  // namespace tk
