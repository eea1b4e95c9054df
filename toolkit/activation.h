// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the keyboard back to the modal window that blocks the window the user activated.

class QWidget;

namespace tk {

// The modal window that blocks the window, if one is shown: a window modal
// to the application blocks every other window, one modal to its parent
// window only that window.
QWidget* blockingModal(const QWidget* window);

// Makes the window the active one: restored if it is minimised, raised, and
// asked of the window system. A Wayland compositor grants the request through
// its activation protocol and restores a minimised window as it does so; one
// without that protocol ignores it.
void activate(QWidget* window);

// Called when a window has become the active one. If a modal window blocks
// it, that window takes the activation back at once: the click that
// activated the blocked window reached nothing, and the keys typed next must
// reach the modal window, not be dropped by the blocked one. A minimised
// modal window comes back so.
void returnToModal(QWidget* activated);

}  // namespace tk
