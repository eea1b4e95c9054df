#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

#include "game/randomsource.h"

// Gives the values it was handed, in order, and remembers the seeds it got.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}

  void seed(float secondsSinceMidnight) override { seeds.push_back(secondsSinceMidnight); }

  float next() override {
    if (next_ >= values_.size()) {
      ++overdrawn;
      return 0.0f;
    }
    return values_[next_++];
  }

  std::size_t drawn() const { return next_; }

  std::vector<float> seeds;
  int overdrawn = 0;  // draws past the end of the script

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
};
