#include "toolkit/surface.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "toolkit/container.h"
#include "toolkit/drawn.h"
#include "toolkit/pointer.h"

namespace tk {

Surface::Surface(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
}

Surface::~Surface() = default;

void Surface::addControl(Control* control) {
  entries_.push_back({control, nullptr, control->widget()});
}

void Surface::addControl(Drawn* control) {
  entries_.push_back({control, control, nullptr});
  if (control->Visible()) {
    markDirty(control->geometry());
  }
}

void Surface::removeControl(Control* control) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [control](const Entry& entry) {
    return entry.control == control;
  });
  if (found == entries_.end()) {
    return;
  }
  Drawn* drawn = found->drawn;
  entries_.erase(found);
  if (drawn) {
    if (drawn->Visible()) {
      markDirty(drawn->geometry());
    }
    root()->forget(drawn);
  }
}

std::vector<Control*> Surface::controls() const {
  std::vector<Control*> controls;
  controls.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    controls.push_back(entry.control);
  }
  return controls;
}

std::vector<Drawn*> Surface::drawnControls() const {
  std::vector<Drawn*> drawn;
  for (const Entry& entry : entries_) {
    if (entry.drawn) {
      drawn.push_back(entry.drawn);
    }
  }
  return drawn;
}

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
  root()->refreshPointer();
  QPainter painter(this);
  const QRegion& region = event->region();
  const QRect dirty = region.boundingRect();
  const bool oneRect = region.rectCount() <= 1;
  for (const Entry& entry : entries_) {
    const Drawn* control = entry.drawn;
    if (!control || !control->Visible()) {
      continue;
    }
    const QRect box = control->geometry();
    if (!dirty.intersects(box) || (!oneRect && !region.intersects(box))) {
      continue;
    }
    control->paint(painter);
  }
}

void Surface::refreshPointer() {
  if (hoverReceiver_ && hoverReceiver_->underMouse() && !QApplication::mouseButtons()) {
    showPointer(hoverReceiver_, topmostAt(hoverAt_));
  }
}

void Surface::drawAhead() {
  if (painted_) {
    return;
  }
  for (Drawn* drawn : drawnControls()) {
    drawn->drawAhead();
  }
}

// What takes a press: the child widgets lie above every drawn control,
// whatever the order they were made in. Among the widgets the one Qt stacks
// highest wins, among the drawn controls the one made last.
Surface::Hit Surface::topmostAt(QPoint at) {
  const QObjectList& children = this->children();
  for (auto child = children.crbegin(); child != children.crend(); ++child) {
    if (!(*child)->isWidgetType()) {
      continue;
    }
    auto* widget = static_cast<QWidget*>(*child);
    if (widget->isHidden() || widget->isWindow() || !widget->geometry().contains(at)) {
      continue;
    }
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [widget](const Entry& e) { return e.widget == widget; });
    if (entry != entries_.end()) {
      if (Surface* inside = entry->control->inside()) {
        const QPoint within = inside->mapFrom(this, at);
        if (inside->rect().contains(within)) {
          const Hit hit = inside->topmostAt(within);
          if (hit.control || hit.widget) {
            return hit;
          }
        }
      }
    }
    return {nullptr, widget, nullptr};
  }
  for (auto entry = entries_.crbegin(); entry != entries_.crend(); ++entry) {
    Drawn* drawn = entry->drawn;
    if (drawn && drawn->Visible() && drawn->takesClicks() && drawn->geometry().contains(at)) {
      return {drawn, nullptr, nullptr};
    }
  }
  return {nullptr, nullptr, this};
}

void Surface::forget(Drawn* control) {
  if (pressed_ == control) {
    pressed_ = nullptr;
  }
}

void Surface::mousePressEvent(QMouseEvent* event) {
  root()->pointerEvent(this, event);
}

void Surface::mouseReleaseEvent(QMouseEvent* event) {
  root()->pointerEvent(this, event);
}

void Surface::mouseDoubleClickEvent(QMouseEvent* event) {
  root()->pointerEvent(this, event);
}

void Surface::mouseMoveEvent(QMouseEvent* event) {
  root()->pointerEvent(this, event);
}

void Surface::pointerEvent(QWidget* receiver, QMouseEvent* event) {
  event->accept();
  const QPoint at = receiver->mapTo(this, event->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const Hit hit = topmostAt(at);
      showPointer(receiver, hit);
      press(hit, event->button(), event->globalPosition());
      return;
    }
    case QEvent::MouseButtonDblClick:
      pressed_ = nullptr;
      pressedBare_ = false;
      return;
    case QEvent::MouseMove:
      hoverReceiver_ = receiver;
      hoverAt_ = at;
      showPointer(receiver, topmostAt(at));
      return;
    case QEvent::MouseButtonRelease:
      release(at, event->button(), event->globalPosition());
      return;
    default:
      return;
  }
}

void Surface::sendClick(Drawn* control) {
  Surface* surface = control->surface();
  const QPoint centre = surface->mapTo(this, control->geometry().center());
  const QPointF global = mapToGlobal(QPointF(centre));
  press({control, nullptr, nullptr}, Qt::LeftButton, global);
  release(centre, Qt::LeftButton, global);
}

void Surface::press(const Hit& hit, Qt::MouseButton button, QPointF global) {
  const bool left = button == Qt::LeftButton;
  pressed_ = left ? hit.control : nullptr;
  pressedBare_ = left && hit.bare == this;
  pressedAt_ = global;
}

void Surface::release(QPoint at, Qt::MouseButton button, QPointF global) {
  if (button != Qt::LeftButton) {
    return;
  }
  const bool still = (global - pressedAt_).manhattanLength() < QApplication::startDragDistance();
  Drawn* control = pressed_;
  const bool bare = pressedBare_;
  pressed_ = nullptr;
  pressedBare_ = false;
  if (control) {
    const bool over = control->geometry().contains(control->surface()->mapFrom(this, at));
    if (control->showing() && (over || still)) {
      control->click();  // may unload the control: nothing touches it after
    }
  } else if (bare && (rect().contains(at) || still) && onClick) {
    auto handler = onClick;
    handler();
  }
}

namespace {
// The widget whose own pointer shows over a widget: itself or the nearest
// container that has one; none for the plain arrow.
const QWidget* pointerSource(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (hasOwnPointer(w)) {
      return w;
    }
  }
  return nullptr;
}
}  // namespace

// The pointer follows the control under it: its own, or else its container's.
void Surface::showPointer(QWidget* receiver, const Hit& hit) {
  quintptr key = 0;
  std::optional<QCursor> wanted;
  if (hit.control && hit.control->pointer()) {
    key = quintptr(hit.control);
    wanted = hit.control->pointer();
  } else {
    const QWidget* owner = hit.control  ? hit.control->surface()
                           : hit.widget ? hit.widget
                                        : static_cast<QWidget*>(hit.bare);
    const QWidget* source = pointerSource(owner);
    key = quintptr(source);
    if (source != pointerSource(receiver)) {
      wanted = source ? ownPointer(source) : QCursor(Qt::ArrowCursor);
    }
  }
  const QVariant shown = receiver->property("tk.pointerShown");
  if (shown.isValid() && shown.value<quintptr>() == key) {
    return;
  }
  receiver->setProperty("tk.pointerShown", QVariant::fromValue(key));
  if (wanted) {
    receiver->setCursor(*wanted);
  } else if (hasOwnPointer(receiver)) {
    receiver->setCursor(ownPointer(receiver));
  } else {
    receiver->unsetCursor();
  }
}

}  // namespace tk
