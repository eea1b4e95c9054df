// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sets the order in which Tab walks a window's controls.

#include <initializer_list>

namespace tk {

class Control;

// The order in which Tab walks a window's controls, first to last.
void setTabOrder(std::initializer_list<const Control*> controls);

}  // namespace tk
