#include "toolkit/drawn.h"

#include "toolkit/accessibility.h"
#include "toolkit/container.h"
#include "toolkit/surface.h"

namespace tk {

Drawn::Drawn(Container& container, const QString& name, Box box, bool visible)
    : Control(container, name, box, visible),
      surface_(Surface::of(container)),
      handle_(new QObject(container.host())) {
  handle_->setObjectName(name);
}

Drawn::~Drawn() {
  delete handle_;
  if (surface_) {
    surface_->removeControl(this);
    surface_ = nullptr;
  }
  if (accessibleId_ != 0) {
    QAccessible::deleteAccessibleInterface(accessibleId_);
  }
}

void Drawn::addToContainer() {
  painter_ = surface_->addControl(this, true);
  repaint();
}

bool Drawn::showing() const {
  return Visible() && surface_ && surface_->isVisible();
}

void Drawn::click() {
  // The handler may unload this very control: it runs from a copy.
  if (onClick) {
    auto handler = onClick;
    handler();
  }
}

void Drawn::ZOrder() {
  if (surface_ && surface_->bringToFront(this)) {
    repaint();
  }
}

void Drawn::repaint() {
  if (Visible() && painter_ && surface_) {
    surface_->markDirty(painter_, geometry());
  }
}

void Drawn::moved(const QRect& before) {
  if (Visible() && painter_ && surface_) {
    surface_->markDirty(painter_, before, geometry());
  }
  notify(QAccessible::LocationChanged);
}

void Drawn::visibilityChanged() {
  if (painter_ && surface_) {
    surface_->markDirty(painter_, geometry());
  }
  notify(Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

QAccessibleInterface* Drawn::accessible() {
  if (accessibleId_ == 0) {
    accessibleId_ = QAccessible::registerAccessibleInterface(newDrawnAccessible(this));
  }
  return QAccessible::accessibleInterface(accessibleId_);
}

void Drawn::notify(QAccessible::Event event) {
  // Only a screen reader that has met the control hears of it, and only
  // while one listens: the motion of the thoughts pays nothing otherwise.
  if (accessibleId_ == 0 || !QAccessible::isActive()) {
    return;
  }
  QAccessibleEvent change(QAccessible::accessibleInterface(accessibleId_), event);
  QAccessible::updateAccessibility(&change);
}

}  // namespace tk
