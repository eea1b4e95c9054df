// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An ellipse drawn by its container, which lets clicks through.

#include "toolkit/colour.h"
#include "toolkit/drawn.h"

namespace tk {

struct ShapeDesign {
  QString name{};
  QString description{};  // what the shape shows, for screen readers
  Box box{};
  OleColour borderColour = kSystemWindowText;
  bool visible = true;
};

// An ellipse filling its box, drawn by its container: a thin outline drawn
// inside the box, a transparent interior. It takes no clicks: they go to
// whatever lies below it.
class Ellipse : public Drawn {
 public:
  Ellipse(Container& container, const ShapeDesign& design);

  const QString& description() const { return design_.description; }

  void paint(QPainter& painter) const override;
  bool takesClicks() const override { return false; }
  QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
  QString accessibleName() const override { return design_.description; }

 private:
  ShapeDesign design_;
};

}  // namespace tk
