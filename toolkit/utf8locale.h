// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the program a UTF-8 character type before Qt starts, where the
// desktop's locale names another one or none.
namespace tk {

// Called first thing in main(), before any application object. Under a C or
// POSIX locale, or a locale whose character set is not UTF-8, the program's
// character type (LC_CTYPE) becomes that locale's UTF-8 twin, or C.UTF-8; the
// other categories (numbers, messages, dates) stay as the desktop set them.
// Qt 6.8 makes the same switch itself but says so on standard error, and Qt
// 6.4 does not make it at all: done here, it is made on every Qt, silently.
// A locale that is not installed is left alone (nothing loads it, and Qt
// says so).
void useUtf8CharacterType();

}  // namespace tk
