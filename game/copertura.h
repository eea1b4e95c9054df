// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/pace.h"
#include "toolkit/control.h"

// Keeps the stacking of Tobbo's thoughts and finds those that the thoughts
// above them have hidden for too long, so that they can be brought to the
// front: the same rule for every thought, so the stacking never tells which
// one is right.
//
// A thought counts as hidden when the boxes of the thoughts above it cover
// all of its box but for a rim of kRim twips (a quarter of its size at most).
// Each thought is looked at once every kEvery ticks, in turns; one found
// hidden at kLooks looks in a row (a second apart: hidden for two seconds at
// least, three at most) goes to the top. A pile that spreads sooner, as
// the thoughts do when they leave the centre of the play area, stays as it
// was made.
class Copertura {
 public:
  static constexpr int kEvery = pace::kTicksPerSecond;
  static constexpr int kLooks = 3;
  static constexpr double kRim = 60;  // twips: about a millimetre

  // A new exercise: thoughts 1 to `thoughts`, stacked in that order, 1 at the
  // bottom.
  void start(int thoughts);
  // Where thought i stands after this tick's step.
  void place(int i, const tk::Box& box) {
    if (i >= 1 && std::size_t(i) < placeOf_.size()) {
      stacked_[placeOf_[std::size_t(i)]] = box;
    }
  }
  // This tick's looks. Returns the thoughts to bring to the front now, the
  // lowest first; the stacking kept here has them on top already.
  const std::vector<std::int16_t>& look();

  // The thoughts from the bottom up.
  const std::vector<std::int16_t>& stacking() const { return order_; }

  // Whether `boxes` together cover all of `box` but its rim.
  static bool hidden(const tk::Box& box, std::span<const tk::Box> boxes);

  // A box by its edges, in twips.
  struct Edges {
    double left, top, right, bottom;
  };

 private:
  // Room for the working of hidden(), kept from one look to the next.
  struct Scratch {
    std::vector<double> cuts;
    std::vector<Edges> downward;
  };
  static bool covers(const Edges& inner, std::span<const Edges> boxes, Scratch& scratch);
  bool hiddenAt(std::size_t place);

  std::vector<std::int16_t> order_;    // the thoughts, bottom first
  std::vector<std::size_t> placeOf_;   // by thought, from 1: its place in order_
  std::vector<tk::Box> stacked_;       // the thoughts' boxes, in the order of order_
  std::vector<std::uint8_t> reaches_;  // by place: reaches into the box looked at
  std::vector<int> looks_;             // by thought: hidden at so many looks in a row
  std::vector<std::int16_t> raised_;
  std::vector<Edges> above_;
  Scratch scratch_;
  int tick_ = 0;
};
