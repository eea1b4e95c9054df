// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order in which the keyboard walks the drawn controls of a window, as
// the window states it.

#include <functional>
#include <vector>

namespace tk {

class Drawn;

// The drawn controls of a window that take the keyboard focus, in groups:
// the focus goes round the first group that has a control able to take it
// now (shown, answering a click), so the controls of one screen of a window
// never mix with those of the next. Within a group the controls keep the
// order they are given in, or that of the number each one shows.
class FocusOrder {
 public:
  enum class Sort {
    AsGiven,   // the order of the list
    ByNumber,  // ascending by the number the control's name reads as; ties as given
  };
  // The members of a group as they stand at the moment they are asked for.
  using Members = std::function<std::vector<Drawn*>()>;

  FocusOrder& group(std::vector<Drawn*> controls);
  FocusOrder& group(Members members, Sort sort);
  // The elements of a control array, from the lowest index up.
  template <class Array>
  static Members elementsOf(const Array& array) {
    return [&array] {
      std::vector<Drawn*> members;
      for (auto* element : array.elements()) {
        members.push_back(element);
      }
      return members;
    };
  }

  bool empty() const { return groups_.empty(); }
  // Whether the control belongs to a group, whether or not it can take the
  // focus now.
  bool contains(const Drawn* control) const;
  // The controls that can take the focus now, in order.
  std::vector<Drawn*> active() const;

 private:
  struct Group {
    Members members;
    Sort sort;
  };
  std::vector<Group> groups_;
};

}  // namespace tk
