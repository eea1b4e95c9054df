// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/process.h"

#include <cstdio>
#include <cstdlib>

namespace tk {

void endProcess(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace tk
