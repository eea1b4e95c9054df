// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "toolkit/colour.h"

// What the game's three windows share in their look: the pale yellow of
// their background and the icon they show in the title bar.
namespace look {

inline constexpr tk::OleColour kPaleYellow = tk::rgb(255, 255, 192);

inline QString windowIcon() {
  return QStringLiteral(":/assets/icona.svg");
}

}  // namespace look
