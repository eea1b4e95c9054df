// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What controls are placed in: a window's client area or a panel's inside.
namespace tk {

class Surface;

// Something controls are placed in: a window's client area or a panel's inside.
// Control coordinates start at the top-left corner of host().
class Container {
 public:
  virtual Surface* host() const = 0;

 protected:
  ~Container() = default;
};

}  // namespace tk
