#include "toolkit/surface.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "toolkit/container.h"
#include "toolkit/drawn.h"
#include "toolkit/pointer.h"

namespace tk {

namespace {
// Paints the drawn controls of one layer of its surface; the pointer goes
// through it to what lies below.
class Layer : public QWidget {
 public:
  explicit Layer(Surface* surface) : QWidget(surface), surface_(surface) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("layer"));
    setGeometry(surface->rect());
    show();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    surface_->paintLayer(painter, this, event->region());
  }

 private:
  Surface* surface_;
};
}  // namespace

Surface::Surface(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
}

Surface::~Surface() = default;

Surface* Surface::of(const Container& container) {
  return static_cast<Surface*>(container.host());
}

QWidget* Surface::addControl(Control* control, bool drawn) {
  QWidget* painter = nullptr;
  if (drawn) {
    if (widgetOnTop_) {
      layers_.push_back(new Layer(this));
      pending_.emplace_back();
      widgetOnTop_ = false;
    }
    painter = layers_.empty() ? static_cast<QWidget*>(this) : layers_.back();
  } else {
    widgetOnTop_ = true;
  }
  controls_.push_back(control);
  painters_.push_back(painter);
  return painter;
}

void Surface::removeControl(Control* control) {
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  if (found == controls_.end()) {
    return;
  }
  const auto index = found - controls_.begin();
  QWidget* painter = painters_[std::size_t(index)];
  controls_.erase(found);
  painters_.erase(painters_.begin() + index);
  if (painter) {
    if (control->Visible()) {
      markDirty(painter, control->geometry());
    }
    root()->forget(static_cast<Drawn*>(control));
  }
}

bool Surface::bringToFront(Control* control) {
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  if (found == controls_.end()) {
    return false;
  }
  const std::size_t index = std::size_t(found - controls_.begin());
  const QWidget* painter = painters_[index];
  std::size_t last = index;
  for (std::size_t i = index + 1; i < controls_.size(); ++i) {
    if (painters_[i] == painter) {
      last = i;
    }
  }
  if (last == index) {
    return false;
  }
  const auto from = std::ptrdiff_t(index);
  const auto to = std::ptrdiff_t(last) + 1;
  std::rotate(controls_.begin() + from, controls_.begin() + from + 1, controls_.begin() + to);
  std::rotate(painters_.begin() + from, painters_.begin() + from + 1, painters_.begin() + to);
  return true;
}

std::vector<Drawn*> Surface::drawnControls() const {
  std::vector<Drawn*> drawn;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (painters_[i]) {
      drawn.push_back(static_cast<Drawn*>(controls_[i]));
    }
  }
  return drawn;
}

bool Surface::isLayer(const QWidget* widget) const {
  return std::find(layers_.begin(), layers_.end(), widget) != layers_.end();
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

QRect& Surface::pendingOf(const QWidget* painter) {
  const auto layer = std::find(layers_.begin(), layers_.end(), painter);
  return pending_[layer == layers_.end() ? 0 : std::size_t(layer - layers_.begin()) + 1];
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

void Surface::markDirty(QWidget* painter, const QRect& box) {
  markDirty(painter, box, QRect());
}

void Surface::markDirty(QWidget* painter, const QRect& before, const QRect& after) {
  // Asked for already, since the last paint: a tick that moves 99 thoughts
  // inside the play area asks Qt only while the rectangle still grows.
  QRect& pending = pendingOf(painter);
  const QRect asked = pending;
  grow(pending, before);
  grow(pending, after);
  if (pending != asked) {
    painter->update(pending);
  }
}

void Surface::paintLayer(QPainter& painter, const QWidget* layer, const QRegion& region) {
  pendingOf(layer) = QRect();
  root()->refreshPointer();
  const QRect dirty = region.boundingRect();
  const bool oneRect = region.rectCount() <= 1;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (painters_[i] != layer) {
      continue;
    }
    const auto* control = static_cast<const Drawn*>(controls_[i]);
    if (!control->Visible()) {
      continue;
    }
    const QRect box = control->geometry();
    if (!dirty.intersects(box) || (!oneRect && !region.intersects(box))) {
      continue;
    }
    control->paint(painter);
  }
}

void Surface::paintEvent(QPaintEvent* event) {
  painted_ = true;
  QPainter painter(this);
  paintLayer(painter, this, event->region());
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

void Surface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* layer : layers_) {
    layer->setGeometry(rect());
  }
}

Surface::Hit Surface::topmostAt(QPoint at) {
  for (std::size_t i = controls_.size(); i-- > 0;) {
    Control* control = controls_[i];
    if (painters_[i]) {
      auto* drawn = static_cast<Drawn*>(control);
      if (drawn->Visible() && drawn->takesClicks() && drawn->geometry().contains(at)) {
        return {drawn, nullptr, nullptr};
      }
      continue;
    }
    QWidget* widget = control->widget();
    if (!widget || widget->isHidden() || !widget->geometry().contains(at)) {
      continue;
    }
    if (Surface* inside = control->inside()) {
      const QPoint within = inside->mapFrom(this, at);
      if (inside->rect().contains(within)) {
        const Hit hit = inside->topmostAt(within);
        if (hit.control || hit.widget) {
          return hit;
        }
      }
    }
    return {nullptr, widget, nullptr};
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
