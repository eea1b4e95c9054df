#include "toolkit/twips.h"

namespace tk {

double pixelsToTwips(double pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace tk
