// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/panel.h"

#include <QFrame>
#include <QMouseEvent>
#include <QResizeEvent>

#include "toolkit/surface.h"

namespace tk {

namespace {
class PanelFrame : public QFrame {
 public:
  PanelFrame() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(Panel::kBorderPixels);
    inside = new Surface(this);
    inside->setObjectName(QStringLiteral("inside"));
    // The inside paints the panel's colour itself: what moves inside it
    // leaves the frame alone.
    inside->setFilled(true);
    setMouseTracking(true);
  }

  Surface* inside;

 protected:
  // The panel takes no click of its own, and a press on it never reaches the
  // window beneath; a control of the window drawn over its border may.
  void mousePressEvent(QMouseEvent* event) override { inside->pointerEvent(this, event); }
  void mouseReleaseEvent(QMouseEvent* event) override { inside->pointerEvent(this, event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { inside->pointerEvent(this, event); }
  void mouseMoveEvent(QMouseEvent* event) override { inside->pointerEvent(this, event); }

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
