// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells screen readers about the windows and every control in them.
class QAccessibleInterface;
class QWidget;

namespace tk {

class Control;
class Drawn;

// Screen readers see every control: those with a widget of their own through
// it, the drawn ones as children of their container, with their role, name,
// state and place on the screen. Top-level windows are announced as such.
void installAccessibility();
void markAsWindow(QWidget* widget);

// What a screen reader is given for a control: its widget's interface, or
// the child of its container's interface that stands for it.
QAccessibleInterface* accessibleOf(Control& control);

// The interface of a drawn control, made when it is first asked for; the
// control owns it.
QAccessibleInterface* drawnAccessible(Drawn& control);

}  // namespace tk
