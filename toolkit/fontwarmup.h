// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace tk {

// Reads the system's font configuration on a thread of its own while the
// window system starts, so that the first font a window asks for finds it
// read instead of reading it then, on the way to the first frame.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Returns once the configuration is read. Call it before the first font is
  // looked up: a lookup meanwhile would read the whole configuration again.
  void wait();

 private:
  std::thread reader_;
};

}  // namespace tk
