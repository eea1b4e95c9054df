// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells screen readers what a window announces while its focus stays where
// it is.

#include <QAccessible>
#include <QString>

namespace tk {

class Surface;

// Says the text through the window's announcer, an object of its outermost
// surface that is never drawn: a notification, named with the last text,
// which screen readers say as it shows. The announcer is made on the first
// announcement; the caller keeps its id.
void announce(Surface& root, QAccessible::Id& announcer, const QString& text);

}  // namespace tk
