// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/twips.h"

namespace tk {

double pixelsToTwips(double pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace tk
