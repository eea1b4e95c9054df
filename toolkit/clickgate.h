// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decides, at the moment a click is to be raised, whether it may be: every
// way in (the pointer, a key, a press action, a tap, a menu command run a
// turn later) asks here, and assistive technology is offered what it allows.

class QWidget;

namespace tk {

// Whether a modal window of the program's blocks the window of the widget:
// every window but the modal one and those it opened itself, or, for a
// window-modal one, the windows it was opened from.
bool blockedByModal(const QWidget* widget);

// Whether a click on a control of the widget may be raised now: the control
// shows and answers, and its window is not blocked. What was queued before a
// modal window opened is refused if it runs while the window is open.
bool clickAllowed(const QWidget* widget, bool showingAndAnswering);

}  // namespace tk
