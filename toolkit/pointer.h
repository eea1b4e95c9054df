// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pointer shapes of the designs, and the pointer a widget was given.

#include <QCursor>
#include <QString>

class QWidget;

namespace tk {

enum class MousePointer : int {
  Default = 0,
  Crosshair = 2,
  Icon = 4,     // a small square within a square
  Custom = 99,  // the control's own pointer picture
};

// The shape shown over a control; `picture` is used by Custom only.
QCursor cursorFor(MousePointer kind, const QString& picture = {});

// Gives a widget its pointer. With the default pointer it shows its
// container's, as every control does that has no pointer of its own.
void applyPointer(QWidget* widget, MousePointer kind, const QString& picture = {});

// The pointer a widget was given by applyPointer, if any.
bool hasOwnPointer(const QWidget* widget);
QCursor ownPointer(const QWidget* widget);

}  // namespace tk
