#pragma once

#include "toolkit/colour.h"
#include "toolkit/control.h"

namespace tk {

struct ShapeDesign {
  QString name{};
  QString description{};  // what the shape shows, for screen readers
  Box box{};
  OleColour borderColour = kSystemWindowText;
  bool visible = true;
};

// An ellipse filling its box: a thin outline drawn inside the box, a
// transparent interior. It takes no clicks.
class Ellipse : public Control {
 public:
  Ellipse(Container& container, const ShapeDesign& design);
};

}  // namespace tk
