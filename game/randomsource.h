// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRandomGenerator>

// Where an exercise takes its chance from: seeded at every start, it gives
// single-precision values uniform in [0, 1). A test puts a scripted sequence
// in its place.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seed(float secondsSinceMidnight) = 0;
  virtual float next() = 0;
};

class SystemRandomSource : public RandomSource {
 public:
  void seed(float secondsSinceMidnight) override;
  float next() override;

 private:
  QRandomGenerator generator_;
};
