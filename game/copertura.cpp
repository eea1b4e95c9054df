// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/copertura.h"

#include <algorithm>
#include <numeric>

namespace {
using Edges = Copertura::Edges;

Edges edgesOf(const tk::Box& box) {
  return {double(box.left), double(box.top), double(box.left) + box.width,
          double(box.top) + box.height};
}

// What must be covered of a box: all but its rim, and at least its middle half.
Edges innerOf(const Edges& box) {
  const double rimX = std::min(Copertura::kRim, (box.right - box.left) / 4);
  const double rimY = std::min(Copertura::kRim, (box.bottom - box.top) / 4);
  return {box.left + rimX, box.top + rimY, box.right - rimX, box.bottom - rimY};
}

bool contains(const Edges& box, double x, double y) {
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}
}  // namespace

void Copertura::start(int thoughts) {
  const auto count = std::size_t(std::max(thoughts, 0));
  order_.resize(count);
  std::iota(order_.begin(), order_.end(), std::int16_t(1));
  placeOf_.assign(count + 1, 0);
  for (std::size_t i = 1; i <= count; ++i) {
    placeOf_[i] = i - 1;
  }
  stacked_.assign(count, tk::Box{});
  reaches_.assign(count, 0);
  looks_.assign(count + 1, 0);
  above_.resize(count);
  raised_.clear();
  tick_ = 0;
}

bool Copertura::hidden(const tk::Box& box, std::span<const tk::Box> boxes) {
  std::vector<Edges> over;
  for (const tk::Box& b : boxes) {
    over.push_back(edgesOf(b));
  }
  Scratch scratch;
  return covers(innerOf(edgesOf(box)), over, scratch);
}

bool Copertura::covers(const Edges& in, std::span<const Edges> boxes, Scratch& scratch) {
  if (in.right <= in.left || in.bottom <= in.top) {
    return false;
  }
  // Most thoughts show a corner: each corner lies in one of the boxes, or
  // the thought shows.
  for (const double x : {in.left, in.right}) {
    for (const double y : {in.top, in.bottom}) {
      if (std::none_of(boxes.begin(), boxes.end(),
                       [&](const Edges& b) { return contains(b, x, y); })) {
        return false;
      }
    }
  }
  // Strips across the box between the vertical edges of the boxes over it;
  // in each, the boxes that span it, taken from the top down, must leave no
  // gap from the top of what must be covered to its bottom.
  std::vector<double>& cuts = scratch.cuts;
  cuts.assign({in.left, in.right});
  std::vector<Edges>& downward = scratch.downward;
  downward.clear();
  for (const Edges& b : boxes) {
    if (b.bottom <= in.top || b.top >= in.bottom || b.right <= in.left || b.left >= in.right) {
      continue;
    }
    downward.push_back(b);
    for (const double x : {b.left, b.right}) {
      if (x > in.left && x < in.right) {
        cuts.push_back(x);
      }
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::sort(downward.begin(), downward.end(),
            [](const Edges& a, const Edges& b) { return a.top < b.top; });
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    double reach = in.top;
    for (const Edges& b : downward) {
      if (b.top > reach || reach >= in.bottom) {
        break;
      }
      if (b.left <= cuts[k] && b.right >= cuts[k + 1]) {
        reach = std::max(reach, b.bottom);
      }
    }
    if (reach < in.bottom) {
      return false;
    }
  }
  return true;
}

bool Copertura::hiddenAt(std::size_t place) {
  const Edges in = innerOf(edgesOf(stacked_[place]));
  // The boxes above it that may reach into it, found first in single
  // precision with a twip to spare, in a loop without a branch; the
  // overlaps of a crowded play area follow no pattern a processor could
  // guess. Only those are then looked at in full.
  const float left = float(in.left) - 1;
  const float top = float(in.top) - 1;
  const float right = float(in.right) + 1;
  const float bottom = float(in.bottom) + 1;
  const std::size_t end = stacked_.size();
  for (std::size_t p = place + 1; p < end; ++p) {
    const tk::Box& b = stacked_[p];
    reaches_[p] = std::uint8_t((b.left < right) & (b.left + b.width > left) & (b.top < bottom) &
                               (b.top + b.height > top));
  }
  std::size_t count = 0;
  for (std::size_t p = place + 1; p < end; ++p) {
    if (reaches_[p]) {
      above_[count++] = edgesOf(stacked_[p]);
    }
  }
  return count > 0 && covers(in, std::span<const Edges>(above_.data(), count), scratch_);
}

const std::vector<std::int16_t>& Copertura::look() {
  raised_.clear();
  tick_ = (tick_ + 1) % kEvery;
  for (std::size_t place = 0; place < order_.size(); ++place) {
    const std::int16_t thought = order_[place];
    if ((thought + tick_) % kEvery != 0) {
      continue;
    }
    int& looks = looks_[std::size_t(thought)];
    looks = hiddenAt(place) ? looks + 1 : 0;
    if (looks >= kLooks) {
      looks = 0;
      raised_.push_back(thought);
    }
  }
  for (const std::int16_t thought : raised_) {
    const std::size_t from = placeOf_[std::size_t(thought)];
    std::rotate(order_.begin() + std::ptrdiff_t(from), order_.begin() + std::ptrdiff_t(from) + 1,
                order_.end());
    std::rotate(stacked_.begin() + std::ptrdiff_t(from),
                stacked_.begin() + std::ptrdiff_t(from) + 1, stacked_.end());
    for (std::size_t p = from; p < order_.size(); ++p) {
      placeOf_[std::size_t(order_[p])] = p;
    }
  }
  return raised_;
}
