// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/focusorder.h"

#include <algorithm>
#include <limits>

#include "toolkit/drawn.h"

namespace tk {

namespace {
// A name that is no number comes after every number.
double numberOf(const Drawn* control) {
  bool ok = false;
  // Compared as numbers, "2" comes before "10", which comparing text would reverse.
  const double value = control->accessibleName().toDouble(&ok);
  return ok ? value : std::numeric_limits<double>::infinity();
}

bool canTakeFocus(const Drawn* control) {
  return control->showing() && control->answersClick();
}
}  // namespace

FocusOrder& FocusOrder::group(std::vector<Drawn*> controls) {
  // The list is copied but the controls are not owned: they must outlive this order, which reads
  // them at each query.
  return group([controls] { return controls; }, Sort::AsGiven);
}

// Earlier calls take precedence, because active() stops at the first usable group.
FocusOrder& FocusOrder::group(Members members, Sort sort) {
  groups_.push_back({std::move(members), sort});
  return *this;
}

bool FocusOrder::contains(const Drawn* control) const {
  return std::any_of(groups_.begin(), groups_.end(), [control](const Group& group) {
    const std::vector<Drawn*> members = group.members();
    return std::find(members.begin(), members.end(), control) != members.end();
  });
}

// Members are asked for and filtered afresh on each call. If the first group is all hidden and the
// second, sorted by number, shows "10", "x" and "2", the result is "2", "10", "x".
std::vector<Drawn*> FocusOrder::active() const {
  for (const Group& group : groups_) {
    std::vector<Drawn*> members = group.members();
    std::erase_if(members, [](const Drawn* control) { return !canTakeFocus(control); });
    if (members.empty()) {
      continue;
    }
    if (group.sort == Sort::ByNumber) {
      // Stable, so equal numbers, and names that are no number, keep their given order.
      std::stable_sort(members.begin(), members.end(),
                       [](const Drawn* a, const Drawn* b) { return numberOf(a) < numberOf(b); });
    }
    return members;
  }
  return {};
}

}  // namespace tk
