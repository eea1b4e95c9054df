// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program starts as the game does: with a UTF-8 character type
// given before Qt starts, so a test that runs itself again as the game's
// stand-in (a way out, say) meets the game's own conditions.
#include <QtGlobal>

#include "toolkit/utf8locale.h"

namespace {
void startAsTheGame() {
  tk::useUtf8CharacterType();
}
}  // namespace

Q_CONSTRUCTOR_FUNCTION(startAsTheGame)
