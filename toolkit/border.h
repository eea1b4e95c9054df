// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The border a window draws around itself where the client draws its frame.

#include <QWidget>

namespace tk {

// Two lines around the edge of a window that draws its own frame: a dark one
// outside, which stands out from light windows behind, and a light one
// inside, which stands out from a dark desktop. It lies under the window's
// other children, which stand inside it, and takes no clicks.
class Border : public QWidget {
 public:
  explicit Border(QWidget* window);

  static int widthInPixels();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tk
