// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

namespace tk {

// Qt's font database starts from the process's current fontconfig
// configuration and reads it only if there is none yet; fontconfig sets the
// current one atomically, so the thread and Qt can never both own it.
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
  wait();
}

void FontWarmUp::wait() {
  if (reader_.joinable()) {
    reader_.join();
  }
}

}  // namespace tk
