// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/taborder.h"

#include <QWidget>

#include "toolkit/control.h"

namespace tk {

void setTabOrder(std::initializer_list<const Control*> controls) {
  const Control* previous = nullptr;
  for (const Control* control : controls) {
    // Qt links two widgets per call: A, B, C gives A to B, then B to C; a lone control links
    // nothing.
    if (previous) {
      QWidget::setTabOrder(previous->widget(), control->widget());
    }
    previous = control;
  }
}

}  // namespace tk
