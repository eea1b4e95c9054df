// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's icon drawn from an SVG picture, the usual sizes drawn ahead.

#include <QIcon>
#include <QString>

namespace tk {

// A window's icon from an SVG picture. The sizes a window manager is sent
// are drawn on a thread of their own while the window is being made, so
// that showing the window does not wait for them; any other size is drawn
// when it is asked for. Sharp at every size and screen resolution.
QIcon svgWindowIcon(const QString& path);

}  // namespace tk
