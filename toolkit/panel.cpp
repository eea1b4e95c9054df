#include "toolkit/panel.h"

#include <QFrame>
#include <QMouseEvent>
#include <QResizeEvent>

namespace tk {

namespace {
class PanelFrame : public QFrame {
 public:
  PanelFrame() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(Panel::kBorderPixels);
    inside = new QWidget(this);
    inside->setObjectName(QStringLiteral("inside"));
  }

  QWidget* inside;

 protected:
  // The panel takes no click of its own, and a press on it never reaches the
  // window beneath.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    inside->setGeometry(contentsRect());
  }
};
}  // namespace

Panel::Panel(Container& container, const PanelDesign& design)
    : Control(container, new PanelFrame, design.name, design.box, design.visible),
      inside_(static_cast<PanelFrame*>(widget())->inside) {
  QWidget* frame = widget();
  frame->setAccessibleName(design.description);
  inside_->setAccessibleName(design.description);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, toQColor(design.backColour));
  frame->setPalette(palette);
  frame->setAutoFillBackground(true);
  applyPointer(frame, design.pointer);
  inside_->setGeometry(frame->contentsRect());
}

}  // namespace tk
