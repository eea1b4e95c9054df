// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window says aloud to a child who listens: the words a
// speech synthesiser is given where the screen shows signs.

#include <qnamespace.h>
#include <QString>

namespace voce {

// The key that says again what Tobbo asks or thinks.
inline constexpr int kRipeti = Qt::Key_F2;

// The multiplication as a child says it: "6 x 10" is "6 per 10", and
// "6 x 10 = 60" is "6 per 10 fa 60".
inline QString operazione(const QString& caption) {
  QString said = caption;
  said.replace(QStringLiteral(" x "), QStringLiteral(" per "));
  said.replace(QStringLiteral(" = "), QStringLiteral(" fa "));
  return said;
}

// Typed digits or letters that no number and no word on the screen begins
// with.
inline QString nonCe(const QString& typed) {
  return typed + QStringLiteral(" non c'è");
}

}  // namespace voce
