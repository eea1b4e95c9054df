// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of one container in the order they were made, the first at
// the bottom: each entry is a control with either the drawn control it is or
// the widget of its own it has.

#include <vector>

class QWidget;

namespace tk {

class Control;
class Drawable;

class Registry {
 public:
  struct Entry {
    Control* control = nullptr;
    Drawable* drawn = nullptr;  // what its container draws of it, if it draws it
    QWidget* widget = nullptr;  // else the control's own widget
  };

  void add(const Entry& entry) { entries_.push_back(entry); }
  void remove(const Control* control);
  // Moves a drawn control after every other drawn control; false if it
  // stood there already.
  bool bringToFront(const Control* control);

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Control*> controls() const;
  std::vector<Drawable*> drawn() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace tk
