// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads from a native event whether a property of a window changed.

#include <QByteArray>
#include <QWindow>

namespace tk {

// Whether a native event tells that a property of the window changed. Only
// X11 has such events; built without it, no event ever does.
bool isPropertyChange(const QByteArray& eventType, const void* message, WId window);

}  // namespace tk
