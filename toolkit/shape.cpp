#include "toolkit/shape.h"

#include <QPainter>
#include <QWidget>

#include "toolkit/accessibility.h"

namespace tk {

namespace {
class EllipseWidget : public QWidget {
 public:
  explicit EllipseWidget(OleColour border) : border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(border_), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }

 private:
  OleColour border_;
};
}  // namespace

Ellipse::Ellipse(Container& container, const ShapeDesign& design)
    : Control(container, new EllipseWidget(design.borderColour), design.name, design.box,
              design.visible) {
  markAsPicture(widget());
  widget()->setAccessibleName(design.description);
}

}  // namespace tk
