// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <clocale>

namespace tk {

namespace {
// The application object sets the locale from the environment as it starts,
// while the thread reads. fontconfig reads the numbers of its configuration
// in the current locale (an Italian one writes a decimal comma), so the
// locale is set here first, as the application object will set it again:
// it never changes under the thread.
std::thread startReading() {
  std::setlocale(LC_ALL, "");
  return std::thread([] { FcInit(); });
}
}  // namespace

// Qt's font database starts from the process's current fontconfig
// configuration and reads it only if there is none yet; fontconfig sets the
// current one atomically, so the thread and Qt can never both own it.
FontWarmUp::FontWarmUp() : reader_(startReading()) {}

FontWarmUp::~FontWarmUp() {
  wait();
}

void FontWarmUp::wait() {
  if (reader_.joinable()) {
    reader_.join();
  }
}

}  // namespace tk
