#pragma once

#include <QWidget>
#include <functional>

#include "toolkit/control.h"

class QSvgRenderer;

namespace tk {

struct ImageDesign {
  QString name{};
  Box box{};
  QString picture{};      // resource path of an SVG picture
  QString description{};  // what the picture shows, for screen readers
  bool stretch = false;   // on: the picture fills the box; off: natural size
  bool visible = true;
};

// A picture. Stretched, it is drawn to the box; otherwise the box takes the
// picture's natural size (one SVG pixel, one logical pixel).
class Image : public Control {
 public:
  Image(Container& container, const ImageDesign& design);

  const QString& picture() const { return design_.picture; }
  bool stretch() const { return design_.stretch; }

  std::function<void()> onClick;

 private:
  ImageDesign design_;
};

}  // namespace tk
