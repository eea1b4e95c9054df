// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads from a native event that a window was given the keyboard, and gives it to another window.

#include <QByteArray>
#include <QWindow>

namespace tk {

// Whether a native event tells that the window system gave the keyboard
// focus to the window: under X11 a FocusIn of that window, neither one that
// a grab of the keyboard begins or ends nor one the pointer brings. Only X11
// has such events; built without it, no event ever does.
bool isFocusIn(const QByteArray& eventType, const void* message, WId window);

// Gives the keyboard focus to the window of this application at once, where
// the window system lets an application move it among its own windows
// (X11). Elsewhere, or if the window cannot take it (not shown), nothing
// happens.
void giveFocus(WId window);

}  // namespace tk
