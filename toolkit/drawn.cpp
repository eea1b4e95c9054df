#include "toolkit/drawn.h"

#include "toolkit/accessibility.h"
#include "toolkit/container.h"
#include "toolkit/surface.h"

namespace tk {

Drawn::Drawn(Container& container, const QString& name, Box box, bool visible)
    : Control(container, name, box, visible),
      surface_(container.host()),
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
  registered_ = true;
  surface_->addControl(this);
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

void Drawn::repaint() {
  if (Visible() && registered_ && surface_) {
    surface_->markDirty(geometry());
  }
}

void Drawn::moved(const QRect& before) {
  if (Visible() && registered_ && surface_) {
    surface_->markDirty(before, geometry());
  }
  notify(QAccessible::LocationChanged);
}

void Drawn::visibilityChanged() {
  if (registered_ && surface_) {
    surface_->markDirty(geometry());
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
