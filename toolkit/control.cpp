#include "toolkit/control.h"

#include "toolkit/container.h"
#include "toolkit/twips.h"

namespace tk {

Control::Control(Container& container, QWidget* widget, const QString& name, Box box, bool visible)
    : container_(&container), widget_(widget), name_(name), box_(box), visible_(visible) {
  widget_->setParent(container.host());
  widget_->setObjectName(name);
  place();
  widget_->setVisible(visible);
}

Control::~Control() {
  if (widget_) {
    // A control may be unloaded from inside its own click: the widget goes at
    // once from the screen and is freed when its event has been handled.
    widget_->hide();
    widget_->deleteLater();
  }
}

void Control::setLeft(float twips) {
  box_.left = twips;
  place();
}

void Control::setTop(float twips) {
  box_.top = twips;
  place();
}

void Control::setWidth(float twips) {
  box_.width = twips;
  place();
}

void Control::setHeight(float twips) {
  box_.height = twips;
  place();
}

void Control::setVisible(bool visible) {
  visible_ = visible;
  widget_->setVisible(visible);
}

void Control::setMeasuredSize(float width, float height) {
  box_.width = width;
  box_.height = height;
  place();
}

void Control::place() {
  widget_->setGeometry(pixelBox(box_.left, box_.top, box_.width, box_.height));
}

}  // namespace tk
