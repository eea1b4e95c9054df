// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A panel that holds other controls and clips them to its inside.

#include "toolkit/colour.h"
#include "toolkit/container.h"
#include "toolkit/control.h"
#include "toolkit/pointer.h"
#include "toolkit/surface.h"

namespace tk {

struct PanelDesign {
  QString name{};
  QString description{};  // for screen readers
  Box box{};
  OleColour backColour = kSystemWindowBackground;
  MousePointer pointer = MousePointer::Default;
  bool visible = true;
};

// A panel with a sunken border that holds other controls and clips them to
// its inside. Its Width and Height are the outer size, border included; the
// coordinates of what it holds start at its inner top-left corner.
class Panel : public Control, public Container {
 public:
  static constexpr int kBorderPixels = 2;

  Panel(Container& container, const PanelDesign& design);

  Surface* host() const override { return inside_; }
  Surface* inside() const override { return inside_; }

 private:
  Surface* inside_;
};

}  // namespace tk
