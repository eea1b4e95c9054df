// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A see-through widget over every other child of a container's host, in
// which one drawn control is painted, so that it lies above the panels,
// text boxes and buttons of its container.

#include <QWidget>

namespace tk {

class Drawable;

// A see-through widget as large as one drawn control, kept above every
// other child of the control's host. Mouse events pass through it to what
// lies beneath, whose container finds the control first under the pointer.
class Lid : public QWidget {
 public:
  Lid(QWidget& host, const Drawable& control);

  // Follows the control's box and visibility, and stays on top.
  void follow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Drawable* control_;  // the control that owns it
};

}  // namespace tk
