// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/drawn.h"

#include <QTimer>
#include <utility>

#include "toolkit/clickgate.h"
#include "toolkit/container.h"
#include "toolkit/lid.h"
#include "toolkit/ring.h"
#include "toolkit/surface.h"

namespace tk {

// The handle is a child of the host, so it goes when the host goes, and the QPointer then reads
// null. It stands in as the QObject that this class is not.
Drawn::Drawn(Container& container, const QString& name, Box box, bool visible)
    : Control(container, this, name, box, visible), handle_(new QObject(container.host())) {
  handle_->setObjectName(name);
}

Drawn::~Drawn() {
  release();
}

void Drawn::withdraw() {
  release();
  Control::withdraw();
}

void Drawn::release() {
  delete handle_;
  delete lid_;
  if (Surface* host = surface()) {
    if (Visible()) {
      host->markDirty(geometry());
    }
    host->controlGone(this);
  }
  if (accessibleId_ != 0) {
    QAccessible::deleteAccessibleInterface(accessibleId_);
    accessibleId_ = 0;
  }
}

QWidget* Drawn::drawnHost() const {
  return surface();
}

bool Drawn::showing() const {
  return Visible() && surface() && surface()->isVisible();
}

bool Drawn::clickable() const {
  return clickAllowed(surface(), showing() && answersClick());
}

void Drawn::click() {
  if (clickable()) {
    onClick();  // may unload the control: nothing touches it after
  }
}

void Drawn::clickLater() {
  // Waits so that the press action answers before the handler runs (it may
  // open a modal window); the gate is applied when it runs, not now.
  QTimer::singleShot(0, handle_, [this] { click(); });
}

void Drawn::setRinged(bool ringed) {
  if (ringed == ringed_) {
    return;
  }
  if (lid_) {
    ringed_ = ringed;
    lid_->follow();
    lid_->update();
    return;
  }
  // paintedBox() depends on ringed_, so the box is marked on both sides of the change: the first
  // mark covers a ring that goes, the second one that comes.
  if (Surface* host = surface()) {
    host->markDirty(paintedBox(geometry()));
  }
  ringed_ = ringed;
  if (Surface* host = surface()) {
    host->markDirty(paintedBox(geometry()));
  }
}

QRect Drawn::paintedBox(const QRect& box) const {
  if (!ringed_) {
    return box;
  }
  return ring::around(box);
}

void Drawn::announceChange() {
  if (announced_ && showing()) {
    surface()->announce(this);
  }
}

void Drawn::ZOrder() {
  if (surface() && surface()->registry().bringToFront(this)) {
    repaint();
  }
}

void Drawn::liftAboveWidgets() {
  // A lid is made once and kept until release(); from then on repaints and moves go through it
  // instead of the host.
  if (!lid_ && surface()) {
    lid_ = new Lid(*surface(), *this);
  }
}

void Drawn::repaint() {
  if (lid_) {
    lid_->update();
    return;
  }
  if (Visible() && surface()) {
    surface()->markDirty(paintedBox(geometry()));
  }
}

void Drawn::moved(const QRect& before) {
  if (lid_) {
    // Qt paints again what the lid uncovers and what it covers now.
    lid_->follow();
  } else if (Visible() && surface()) {
    surface()->markDirty(paintedBox(before), paintedBox(geometry()));
  }
  notify(QAccessible::LocationChanged);
}

void Drawn::visibilityChanged() {
  if (lid_) {
    lid_->follow();
  } else if (surface()) {
    surface()->markDirty(paintedBox(geometry()));
  }
  if (Surface* host = surface()) {
    host->controlChanged();
  }
  notify(Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  announceChange();
}

namespace {
Drawn::AccessibleMaker accessibleMaker = nullptr;
}  // namespace

void Drawn::setAccessibleMaker(AccessibleMaker maker) {
  accessibleMaker = maker;
}

QAccessibleInterface* Drawn::accessible() {
  if (accessibleId_ == 0 && accessibleMaker) {
    adoptAccessible(accessibleMaker(*this));
  }
  return accessibleId_ == 0 ? nullptr : QAccessible::accessibleInterface(accessibleId_);
}

void Drawn::renewAccessible() {
  if (accessibleId_ != 0) {
    QAccessible::deleteAccessibleInterface(std::exchange(accessibleId_, 0));
  }
}

void Drawn::adoptAccessible(QAccessibleInterface* interface) {
  if (accessibleId_ == 0) {
    accessibleId_ = QAccessible::registerAccessibleInterface(interface);
  }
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
