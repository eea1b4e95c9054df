// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window says aloud to a child who listens: the words a
// speech synthesiser is given where the screen shows signs and digits.

#include <qnamespace.h>
#include <QString>

namespace voce {

// The key that says again what Tobbo asks or thinks.
inline constexpr int kRipeti = Qt::Key_F2;

// A whole number in Italian words, as a child says it: 6 "sei", 21
// "ventuno", 56 "cinquantasei", 1000 "mille", 2023 "duemilaventitré".
QString inParole(qint64 number);

// The multiplication as a child says it, numbers in words: "6 x 10" is "sei
// per dieci", and "6 x 10 = 60" is "sei per dieci fa sessanta". Said before
// a number that takes the focus, the words keep the two apart: a screen
// reader may leave out a name whose words it has just said.
QString operazione(const QString& caption);

// Typed digits or letters that no number and no word on the screen begins
// with.
QString nonCe(const QString& typed);

}  // namespace voce
