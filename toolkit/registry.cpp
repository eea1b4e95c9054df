// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/registry.h"

#include <algorithm>

namespace tk {

// Later entries close the gap in their old order; a control that has no entry changes nothing.
void Registry::remove(const Control* control) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [control](const Entry& entry) {
    return entry.control == control;
  });
  if (found != entries_.end()) {
    entries_.erase(found);
  }
}

bool Registry::bringToFront(const Control* control) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [control](const Entry& entry) {
    return entry.control == control;
  });
  // A control that is not registered, or has a widget instead of a drawing, gives false too.
  if (found == entries_.end() || !found->drawn) {
    return false;
  }
  // Only drawn entries count: with drawn A followed by widget W alone, A stays put.
  const bool drawnAfter = std::any_of(std::next(found), entries_.end(),
                                      [](const Entry& entry) { return entry.drawn != nullptr; });
  if (!drawnAfter) {
    return false;
  }
  // Drawn A, B, C with A brought forward become B, C, A, so the others keep their order among
  // themselves.
  std::rotate(found, std::next(found), entries_.end());
  return true;
}

std::vector<Control*> Registry::controls() const {
  std::vector<Control*> controls;
  controls.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    controls.push_back(entry.control);
  }
  return controls;
}

std::vector<Drawable*> Registry::drawn() const {
  std::vector<Drawable*> drawn;
  for (const Entry& entry : entries_) {
    if (entry.drawn) {
      drawn.push_back(entry.drawn);
    }
  }
  return drawn;
}

}  // namespace tk
