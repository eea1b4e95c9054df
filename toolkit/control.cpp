// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/control.h"

#include "toolkit/container.h"
#include "toolkit/surface.h"
#include "toolkit/twips.h"

namespace tk {

// Keeps a control's box in twips, derives its whole-pixel box from it and passes changes on: to
// the Qt widget if the control has one, otherwise to the moved and visibilityChanged hooks of a
// drawn control. Both constructors register with the container's host, and leaveContainer undoes
// that for withdraw and the destructor alike.
Control::Control(Container& container, QWidget* widget, const QString& name, Box box, bool visible)
    : container_(&container),
      widget_(widget),
      surface_(container.host()),
      name_(name),
      box_(box),
      visible_(visible) {
  widget_->setParent(container.host());
  widget_->setObjectName(name);
  place();
  widget_->setVisible(visible);
  surface_->registry().add({this, nullptr, widget_});
}

Control::Control(Container& container, Drawable* self, const QString& name, Box box, bool visible)
    : container_(&container),
      surface_(container.host()),
      name_(name),
      box_(box),
      pixels_(pixelBox(box.left, box.top, box.width, box.height)),
      visible_(visible) {
  surface_->registry().add({this, self, nullptr});
  // Marked directly, since a virtual hook called from this constructor would run Control's empty
  // version, not the derived class's.
  if (visible_) {
    surface_->markDirty(pixels_);
  }
}

Control::~Control() {
  leaveContainer();
}

void Control::withdraw() {
  leaveContainer();
}

void Control::leaveContainer() {
  // Null if the host was destroyed first. Clearing it below lets the destructor run this again
  // after withdraw without removing twice.
  if (surface_) {
    surface_->registry().remove(this);
    surface_ = nullptr;
  }
  if (widget_) {
    // The widget goes at once from the screen and is freed when the event
    // being handled, perhaps its own, is over.
    widget_->hide();
    widget_->deleteLater();
    widget_ = nullptr;
  }
}

Surface* Control::surface() const {
  return surface_;
}

// A write of one coordinate rounds again only its own axis.
void Control::setLeft(float twips) {
  box_.left = twips;
  placeAcross();
}

void Control::setTop(float twips) {
  box_.top = twips;
  placeDown();
}

void Control::setWidth(float twips) {
  box_.width = twips;
  placeAcross();
}

void Control::setHeight(float twips) {
  box_.height = twips;
  placeDown();
}

void Control::placeAcross() {
  const PixelSpan across = pixelSpan(box_.left, box_.width);
  place(QRect(across.start, pixels_.top(), across.length, pixels_.height()));
}

void Control::placeDown() {
  const PixelSpan down = pixelSpan(box_.top, box_.height);
  place(QRect(pixels_.left(), down.start, pixels_.width(), down.length));
}

void Control::setVisible(bool visible) {
  if (widget_) {
    visible_ = visible;
    widget_->setVisible(visible);
    return;
  }
  if (visible != visible_) {
    visible_ = visible;
    visibilityChanged();
  }
}

void Control::setMeasuredSize(float width, float height) {
  box_.width = width;
  box_.height = height;
  place();
}

void Control::keepSize(QSizeF twips) const {
  box_.width = float(twips.width());
  box_.height = float(twips.height());
  // Set without place(), so a mere read that settles the size never calls moved().
  pixels_ = pixelBox(box_.left, box_.top, box_.width, box_.height);
}

void Control::place() {
  place(pixelBox(box_.left, box_.top, box_.width, box_.height));
}

void Control::place(const QRect& pixels) {
  if (widget_) {
    pixels_ = pixels;
    widget_->setGeometry(pixels);
    return;
  }
  if (pixels != pixels_) {
    // pixels_ is replaced before moved() runs, so an override gets the old box as its argument and
    // the new one from geometry().
    const QRect before = pixels_;
    pixels_ = pixels;
    moved(before);
  }
}

}  // namespace tk
