// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology is told of an object that has no children of
// its own: a drawn control, a window's announcements.

#include <QAccessibleInterface>

namespace tk {

class ChildlessAccessible : public QAccessibleInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
};

}  // namespace tk
