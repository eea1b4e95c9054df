// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "toolkit/announcer.h"
#include "toolkit/clickgate.h"
#include "toolkit/drawable.h"
#include "toolkit/pointertracker.h"
#include "toolkit/ring.h"

namespace tk {

Surface::Surface(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Touches are taken here, not turned by Qt into mouse events.
  setAttribute(Qt::WA_AcceptTouchEvents);
}

Surface::~Surface() {
  for (const QAccessible::Id id : {announcer_, prelude_}) {
    if (id != 0) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }
}

namespace {
// The outermost of the surfaces the widget lies in, itself included.
template <typename S>
S* outermost(S* surface) {
  S* outer = surface;
  for (auto* w = surface->parentWidget(); w; w = w->parentWidget()) {
    if (auto* found = dynamic_cast<S*>(w)) {
      outer = found;
    }
  }
  return outer;
}
}  // namespace

Surface* Surface::root() {
  if (!root_) {
    root_ = outermost(this);
  }
  return root_;
}

void Surface::trackPointer() {
  Surface* outer = root();
  if (!outer->pointer_) {
    // The tracker lives inside the surface: it may call back into it, and
    // finds the surface's click handler as it stands at each click.
    outer->pointer_ = std::make_unique<PointerTracker>(
        *outer, [outer](QPoint at) { return outer->topmostAt(at); },
        [outer] { outer->clickBare(); });
  }
}

PointerTracker* Surface::pointer() const {
  return outermost(this)->pointer_.get();
}

bool Surface::bareClickable() const {
  return clickAllowed(this, isVisible() && answersBareClick());
}

void Surface::clickBare() {
  if (onClick && bareClickable()) {
    // The handler may replace itself: it runs from a copy.
    auto handler = onClick;
    handler();
  }
}

void Surface::setFocusService(std::unique_ptr<FocusService> focus) {
  root()->focus_ = std::move(focus);
}

FocusService* Surface::focusService() const {
  return outermost(this)->focus_.get();
}

QAccessible::Id Surface::announcerId() const {
  return outermost(this)->announcer_;
}

QAccessible::Id Surface::preludeId() const {
  return outermost(this)->prelude_;
}

void Surface::say(const QString& text) {
  tk::announce(*root(), announcerId(), text);
}

void Surface::controlChanged() {
  if (FocusService* focus = focusService()) {
    focus->controlChanged();
  }
}

void Surface::controlGone(const Drawable* control) {
  Surface* outer = root();
  if (outer->pointer_) {
    outer->pointer_->forget(control);
  }
  if (outer->focus_) {
    outer->focus_->controlGone(control);
  }
}

void Surface::announce(Drawn* label) {
  if (FocusService* focus = focusService()) {
    focus->announce(label);
  }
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
  if (PointerTracker* tracker = pointer()) {
    tracker->refresh();
  }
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
  // The focus ring lies over every drawn control of its container.
  if (const FocusService* focus = focusService()) {
    if (const std::optional<QRect> box = focus->ringOn(*this)) {
      ring::paint(painter, *box);
    }
  }
}

bool Surface::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin: {
      // A touch on a control with a widget of its own (a text box, a button)
      // is left to Qt, which makes mouse events of it for that widget.
      auto* touch = static_cast<QTouchEvent*>(event);
      Surface* outer = root();
      const QPoint at = mapTo(outer, touch->points().first().position().toPoint());
      const Hit target = outer->touchTargetAt(at);
      if (!target.control && !target.bare) {
        event->ignore();
        return false;
      }
      touchEvent(this, touch);
      return true;
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      touchEvent(this, static_cast<QTouchEvent*>(event));
      return true;
    default:
      return QWidget::event(event);
  }
}

void Surface::touchEvent(QWidget* receiver, QTouchEvent* event) {
  Surface* outer = root();
  Hit target;
  if (event->type() == QEvent::TouchBegin && event->points().size() == 1) {
    target =
        outer->touchTargetAt(receiver->mapTo(outer, event->points().first().position().toPoint()));
    if (outer->focus_) {
      outer->focus_->pressed(target.control);
    }
  }
  if (PointerTracker* tracker = pointer()) {
    tracker->touch(receiver, event, target);
  }
}

namespace {
// How far a point lies from a box: 0 inside it.
double distance(QPoint at, const QRect& box) {
  const int dx = std::max({box.left() - at.x(), 0, at.x() - box.right()});
  const int dy = std::max({box.top() - at.y(), 0, at.y() - box.bottom()});
  return std::hypot(dx, dy);
}
}  // namespace

Hit Surface::touchTargetAt(QPoint at) {
  const Hit exact = topmostAt(at);
  if (exact.control) {
    return exact;
  }
  // The surface the finger is on: this one, or the inside of a panel.
  Surface* under = this;
  if (exact.widget) {
    if (auto* inside = exact.widget->findChild<Surface*>(QString(), Qt::FindDirectChildrenOnly)) {
      under = inside;
    }
  }
  const QPoint local = under->mapFrom(this, at);
  if (under != this && !under->rect().contains(local)) {
    return exact;
  }
  Drawable* nearest = nullptr;
  double nearestDistance = 0;
  for (const Registry::Entry& entry : under->registry().entries()) {
    Drawable* drawn = entry.drawn;
    if (!drawn || !drawn->drawnVisible() || !drawn->takesClicks()) {
      continue;
    }
    const QRect box = drawn->drawnBox();
    if (!PointerTracker::touchTarget(box).contains(local)) {
      continue;
    }
    const double d = distance(local, box);
    if (!nearest || d <= nearestDistance) {
      nearest = drawn;
      nearestDistance = d;
    }
  }
  return nearest ? Hit{nearest, nullptr, nullptr} : exact;
}

void Surface::keyPressEvent(QKeyEvent* event) {
  if (focus_ && focus_->keyPress(event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool Surface::focusNextPrevChild(bool next) {
  if (focus_ && focus_->hasOrder()) {
    focus_->tab(next);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

// Taking or losing the focus repaints only the ring, not the whole surface.
void Surface::focusInEvent(QFocusEvent*) {
  if (focus_) {
    focus_->focusChanged();
  }
}

void Surface::focusOutEvent(QFocusEvent*) {
  if (focus_) {
    focus_->focusChanged();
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
    if (entry->drawn && entry->drawn->drawnOnTop() && entry->drawn->drawnAnswers() &&
        takesClickAt(entry->drawn, at)) {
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
  if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
    Surface* outer = root();
    if (outer->focus_) {
      const Hit hit = outer->topmostAt(receiver->mapTo(outer, event->position().toPoint()));
      outer->focus_->pressed(hit.control);
    }
  }
  if (PointerTracker* tracker = pointer()) {
    tracker->event(receiver, event);
  }
}

}  // namespace tk
