// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/randomsource.h"

#include <bit>
#include <cstdint>

void SystemRandomSource::seed(float secondsSinceMidnight) {
  // Every distinct time of day gives its own sequence.
  generator_.seed(std::bit_cast<std::uint32_t>(secondsSinceMidnight));
}

float SystemRandomSource::next() {
  // 24 random bits fill a float's mantissa exactly: the value is never 1.
  constexpr float kScale = 1.0f / float(1u << 24);
  return float(generator_.generate() >> 8) * kScale;
}
