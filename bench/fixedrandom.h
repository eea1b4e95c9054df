// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRandomGenerator>
#include <cstdint>

#include "game/randomsource.h"

// The same chance at every exercise: the time of day is ignored, so that each
// run of a benchmark plays the very same exercise.
class FixedRandom : public RandomSource {
 public:
  explicit FixedRandom(std::uint32_t seed) : seed_(seed) {}
  void seed(float) override { generator_.seed(seed_); }
  float next() override {
    constexpr float kScale = 1.0f / float(1u << 24);
    return float(generator_.generate() >> 8) * kScale;
  }

 private:
  std::uint32_t seed_;
  QRandomGenerator generator_;
};
