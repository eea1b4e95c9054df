// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "toolkit/drawable.h"
#include "toolkit/pointertracker.h"

namespace tk {

Surface::Surface(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
}

Surface::~Surface() = default;

Surface* Surface::root() {
  if (!root_) {
    root_ = this;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (auto* outer = dynamic_cast<Surface*>(w)) {
        root_ = outer;
      }
    }
  }
  return root_;
}

PointerTracker& Surface::pointer() {
  Surface* outer = root();
  if (!outer->pointer_) {
    // The tracker lives inside the surface: it may call back into it, and
    // finds the surface's click handler as it stands at each click.
    outer->pointer_ = std::make_unique<PointerTracker>(
        *outer, [outer](QPoint at) { return outer->topmostAt(at); },
        [outer] {
          if (outer->onClick) {
            // The handler may replace itself: it runs from a copy.
            auto handler = outer->onClick;
            handler();
          }
        });
  }
  return *outer->pointer_;
}

namespace {
// QRect's own tests are not inline; these run for every thought twice a tick.
bool within(const QRect& box, const QRect& outer) {
  return box.left() >= outer.left() && box.right() <= outer.right() && box.top() >= outer.top() &&
         box.bottom() <= outer.bottom();
}

void grow(QRect& pending, const QRect& box) {
  if (box.isEmpty() || within(box, pending)) {
    return;
  }
  if (pending.isEmpty()) {
    pending = box;
    return;
  }
  pending.setCoords(std::min(pending.left(), box.left()), std::min(pending.top(), box.top()),
                    std::max(pending.right(), box.right()),
                    std::max(pending.bottom(), box.bottom()));
}
}  // namespace

void Surface::setFilled(bool filled) {
  filled_ = filled;
  setAttribute(Qt::WA_OpaquePaintEvent, filled);
}

void Surface::markDirty(const QRect& box) {
  markDirty(box, QRect());
}

void Surface::markDirty(const QRect& before, const QRect& after) {
  // Asked for already, since the last paint: a tick that moves 99 thoughts
  // inside the play area asks Qt only while the rectangle still grows.
  const QRect asked = pending_;
  grow(pending_, before);
  grow(pending_, after);
  if (pending_ != asked) {
    update(pending_);
  }
}

// The drawn controls, bottom to top; Qt paints the child widgets over them.
void Surface::paintEvent(QPaintEvent* event) {
  painted_ = true;
  pending_ = QRect();
  pointer().refresh();
  QPainter painter(this);
  const QRegion& region = event->region();
  const QRect dirty = region.boundingRect();
  if (filled_) {
    painter.fillRect(dirty, palette().window());
  }
  const bool oneRect = region.rectCount() <= 1;
  for (const Registry::Entry& entry : registry_.entries()) {
    const Drawable* control = entry.drawn;
    // What lies above the widgets is painted in its own lid.
    if (!control || !control->drawnVisible() || control->drawnOnTop()) {
      continue;
    }
    const QRect box = control->drawnBox();
    if (!dirty.intersects(box) || (!oneRect && !region.intersects(box))) {
      continue;
    }
    control->paint(painter);
  }
}

void Surface::drawAhead() {
  if (painted_) {
    return;
  }
  for (Drawable* drawn : drawnControls()) {
    drawn->drawAhead();
  }
}

namespace {
bool takesClickAt(const Drawable* drawn, QPoint at) {
  return drawn && drawn->drawnVisible() && drawn->takesClicks() && drawn->drawnBox().contains(at);
}
}  // namespace

// What takes a press: the child widgets lie above every drawn control,
// whatever the order they were made in, but for the drawn controls laid
// above them. Among the widgets the one Qt stacks highest wins, among the
// drawn controls the one made last.
Hit Surface::topmostAt(QPoint at) {
  const std::vector<Registry::Entry>& entries = registry_.entries();
  for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
    if (entry->drawn && entry->drawn->drawnOnTop() && takesClickAt(entry->drawn, at)) {
      return {entry->drawn, nullptr, nullptr};
    }
  }
  const QObjectList& children = this->children();
  for (auto child = children.crbegin(); child != children.crend(); ++child) {
    if (!(*child)->isWidgetType()) {
      continue;
    }
    auto* widget = static_cast<QWidget*>(*child);
    if (widget->isHidden() || widget->isWindow() || !widget->geometry().contains(at) ||
        widget->testAttribute(Qt::WA_TransparentForMouseEvents)) {
      continue;
    }
    // A panel: what lies inside it, else the panel itself.
    if (auto* inside = widget->findChild<Surface*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QPoint within = inside->mapFrom(this, at);
      if (!inside->isHidden() && inside->rect().contains(within)) {
        const Hit hit = inside->topmostAt(within);
        if (hit.control || hit.widget) {
          return hit;
        }
      }
    }
    return {nullptr, widget, nullptr};
  }
  for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
    if (takesClickAt(entry->drawn, at)) {
      return {entry->drawn, nullptr, nullptr};
    }
  }
  return {nullptr, nullptr, this};
}

void Surface::mousePressEvent(QMouseEvent* event) {
  pointerEvent(this, event);
}

void Surface::mouseReleaseEvent(QMouseEvent* event) {
  pointerEvent(this, event);
}

void Surface::mouseDoubleClickEvent(QMouseEvent* event) {
  pointerEvent(this, event);
}

void Surface::mouseMoveEvent(QMouseEvent* event) {
  pointerEvent(this, event);
}

void Surface::pointerEvent(QWidget* receiver, QMouseEvent* event) {
  pointer().event(receiver, event);
}

}  // namespace tk
