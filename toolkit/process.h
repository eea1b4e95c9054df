// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the program at once.
namespace tk {

// Ends the program at once with `status`: no window is asked to close and no
// further event or handler runs. Answers already given to assistive
// technology are let out first (a quarter of a second at the most).
[[noreturn]] void endProcess(int status = 0);

}  // namespace tk
