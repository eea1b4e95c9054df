// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells screen readers what a window says that is not drawn: what it
// announces while its focus stays where it is, and what it says before the
// name of a control that takes the focus.

#include <QAccessible>
#include <QString>
#include <QStringList>

class QWidget;

namespace tk {

// Says the text through the window's announcer, an object of its outermost
// surface that is never drawn: a notification, named with the last text,
// which screen readers say as it shows. The announcer is made on the first
// announcement; the caller keeps its id.
void announce(QWidget& root, QAccessible::Id& announcer, const QString& text);

// Names the window's prelude with the text: a static text of its outermost
// surface that is never drawn, which a control given it as its label is
// said after. Made on the first call; the caller keeps its id.
void setPrelude(QWidget& root, QAccessible::Id& prelude, const QString& text);

// The texts as one sentence each, in order: a text that does not end as a
// sentence ends gets a full stop, so that a speech synthesiser pauses
// between it and what comes after ("6 per 10." before "3").
QString asSentences(const QStringList& texts);

}  // namespace tk
