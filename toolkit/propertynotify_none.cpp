#include "toolkit/propertynotify.h"

namespace tk {

bool isPropertyChange(const QByteArray&, const void*, WId) {
  return false;
}

}  // namespace tk
