// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A picture drawn by its container, stretched to its box or at its natural size.

#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

#include "toolkit/drawn.h"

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

// A picture, drawn by its container. Stretched, it is drawn to the box;
// otherwise the box takes the picture's natural size (one SVG pixel, one
// logical pixel). It is drawn at the resolution of the screen it shows on.
class Image : public Drawn {
 public:
  Image(Container& container, const ImageDesign& design);
  ~Image() override;

  const QString& picture() const { return design_.picture; }
  bool stretch() const { return design_.stretch; }
  const QString& description() const { return design_.description; }

  void paint(QPainter& painter) const override;
  void drawAhead() override;
  QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
  QString accessibleName() const override { return design_.description; }

 private:
  // The picture read from its file when first needed: a stretched picture
  // that is not shown yet is not read at all.
  QSvgRenderer& renderer() const;

  // The picture drawn on another thread while the window is being mapped,
  // for the size and resolution it is expected to show at first.
  struct Ahead {
    QSize size;
    qreal ratio = 1.0;
    QFuture<QImage> image;  // dropped, it is not waited for
    bool leftOut = false;   // a paint came before it was ready
    std::unique_ptr<QFutureWatcher<QImage>> done;
  };

  ImageDesign design_;
  mutable std::unique_ptr<QSvgRenderer> renderer_;
  mutable std::optional<Ahead> ahead_;
};

}  // namespace tk
