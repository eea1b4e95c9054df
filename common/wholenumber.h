// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

// A number made whole as the game makes every number whole: the nearest
// whole number, ties to the even one, kept within [lowest, highest]; not a
// number gives 0.
inline std::int32_t roundHalfEven(double x, std::int32_t lowest, std::int32_t highest) {
  if (std::isnan(x)) {
    return 0;
  }
  // nearbyint rounds ties to even in the default rounding mode.
  const double rounded = std::nearbyint(x);
  if (rounded <= lowest) {
    return lowest;
  }
  if (rounded >= highest) {
    return highest;
  }
  return std::int32_t(rounded);
}
