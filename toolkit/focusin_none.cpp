// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/focusin.h"

namespace tk {

bool isFocusIn(const QByteArray&, const void*, WId) {
  return false;
}

void giveFocus(WId) {}

}  // namespace tk
