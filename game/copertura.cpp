#include "game/copertura.h"

#include <algorithm>
#include <numeric>

namespace {
struct Span {
  double from, to;
};

// What must be covered of a box: all but its rim, and at least its middle.
struct Inner {
  double left, top, right, bottom;
};

Inner innerOf(const tk::Box& box) {
  const double rimX = std::min(Copertura::kRim, double(box.width) / 4);
  const double rimY = std::min(Copertura::kRim, double(box.height) / 4);
  return {double(box.left) + rimX, double(box.top) + rimY, double(box.left) + box.width - rimX,
          double(box.top) + box.height - rimY};
}

bool overlaps(const tk::Box& box, const Inner& in) {
  return double(box.left)<in.right&& double(box.left) + box.width> in.left &&
         double(box.top)<in.bottom&& double(box.top) + box.height> in.top;
}

bool contains(const tk::Box& box, const Inner& in) {
  return double(box.left) <= in.left && double(box.left) + box.width >= in.right &&
         double(box.top) <= in.top && double(box.top) + box.height >= in.bottom;
}
}  // namespace

void Copertura::start(int thoughts) {
  const auto count = std::size_t(std::max(thoughts, 0));
  boxes_.assign(count + 1, tk::Box{});
  looks_.assign(count + 1, 0);
  order_.resize(count);
  std::iota(order_.begin(), order_.end(), std::int16_t(1));
  raised_.clear();
  tick_ = 0;
}

bool Copertura::hidden(const tk::Box& box, std::span<const tk::Box> boxes) {
  const Inner in = innerOf(box);
  if (in.right <= in.left || in.bottom <= in.top) {
    return false;
  }
  if (std::any_of(boxes.begin(), boxes.end(), [&](const tk::Box& b) { return contains(b, in); })) {
    return true;
  }
  // Strips across the box between the vertical edges of the boxes over it;
  // in each, the boxes that span it must leave no gap from top to bottom.
  std::vector<double> edges = {in.left, in.right};
  for (const tk::Box& b : boxes) {
    for (const double x : {double(b.left), double(b.left) + b.width}) {
      if (x > in.left && x < in.right) {
        edges.push_back(x);
      }
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<Span> spans;
  for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
    spans.clear();
    for (const tk::Box& b : boxes) {
      if (double(b.left) <= edges[k] && double(b.left) + b.width >= edges[k + 1]) {
        spans.push_back({double(b.top), double(b.top) + b.height});
      }
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.from < b.from; });
    double reach = in.top;
    for (const Span& s : spans) {
      if (s.from > reach) {
        break;
      }
      reach = std::max(reach, s.to);
    }
    if (reach < in.bottom) {
      return false;
    }
  }
  return true;
}

bool Copertura::hiddenAt(std::size_t place) {
  const tk::Box& box = boxes_[std::size_t(order_[place])];
  const Inner in = innerOf(box);
  above_.clear();
  for (std::size_t p = place + 1; p < order_.size(); ++p) {
    const tk::Box& over = boxes_[std::size_t(order_[p])];
    if (overlaps(over, in)) {
      above_.push_back(over);
    }
  }
  return !above_.empty() && hidden(box, above_);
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
    const auto at = std::find(order_.begin(), order_.end(), thought);
    std::rotate(at, at + 1, order_.end());
  }
  return raised_;
}
