// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/propertynotify.h"

namespace tk {

bool isPropertyChange(const QByteArray&, const void*, WId) {
  return false;
}

}  // namespace tk
