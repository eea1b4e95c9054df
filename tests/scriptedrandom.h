// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "game/randomsource.h"

// Gives the values it was handed, in order, and remembers the seeds it got.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}

  void seed(float secondsSinceMidnight) override { seeds.push_back(secondsSinceMidnight); }

  // A draw past the end of the script is a fault of the test: it stops it.
  float next() override {
    if (next_ >= values_.size()) {
      throw std::out_of_range("the game drew more random values than the script holds");
    }
    return values_[next_++];
  }

  std::size_t drawn() const { return next_; }

  std::vector<float> seeds;

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
};
