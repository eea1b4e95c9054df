// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/pointertracker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <algorithm>

#include "toolkit/drawable.h"
#include "toolkit/pointer.h"

namespace tk {

// Turns mouse and touch events into clicks and cursor changes, with positions mapped into the
// root's coordinates. Mouse and touch presses both go through press(), which records the target in
// pressed_ or pressedBare_; release() takes that record, clears it and decides whether a click
// follows. Mouse moves also store the receiver and point from which refresh() works out the cursor
// again without a new event.
void PointerTracker::event(QWidget* receiver, QMouseEvent* event) {
  event->accept();
  const QPoint at = receiver->mapTo(root_.data(), event->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const Hit hit = topmostAt_(at);
      showPointer(receiver, hit);
      press(hit, event->button(), event->globalPosition());
      return;
    }
    case QEvent::MouseButtonDblClick:
      // Qt sends this in place of the second press, so the release that follows finds no target
      // and clicks nothing.
      pressed_ = nullptr;
      pressedBare_ = false;
      return;
    case QEvent::MouseMove:
      hoverReceiver_ = receiver;
      hoverAt_ = at;
      showPointer(receiver, topmostAt_(at));
      return;
    case QEvent::MouseButtonRelease:
      release(at, event->button(), event->globalPosition());
      return;
    default:
      return;
  }
}

QRect PointerTracker::touchTarget(const QRect& box) {
  // Each side grows on its own: a 20 by 60 box becomes 44 by 60 round the same centre.
  const int width = std::max(box.width(), kTouchTarget);
  const int height = std::max(box.height(), kTouchTarget);
  QRect target(0, 0, width, height);
  target.moveCenter(box.center());
  return target;
}

void PointerTracker::touch(QWidget* receiver, QTouchEvent* event, const Hit& target) {
  event->accept();
  const QList<QEventPoint>& points = event->points();
  if (points.size() != 1 || event->type() == QEvent::TouchCancel) {
    // A second finger, or a touch taken away: no tap.
    pressed_ = nullptr;
    pressedBare_ = false;
    return;
  }
  const QEventPoint& point = points.first();
  const QPoint at = receiver->mapTo(root_.data(), point.position().toPoint());
  const QPointF global = point.globalPosition();
  switch (event->type()) {
    case QEvent::TouchBegin: {
      const QStyleHints* hints = QGuiApplication::styleHints();
      // isValid() comes first because elapsed() means nothing on an invalidated timer.
      const bool second =
          tappedAt_.isValid() && tappedAt_.elapsed() < hints->mouseDoubleClickInterval() &&
          (global - tappedWhere_).manhattanLength() <= hints->touchDoubleTapDistance();
      if (second) {
        // With the time dropped, a third quick tap starts afresh and can click, rather than
        // pairing with the second.
        tappedAt_.invalidate();
        pressed_ = nullptr;
        pressedBare_ = false;
        return;
      }
      tappedAt_.start();
      tappedWhere_ = global;
      press(target, Qt::LeftButton, global);
      return;
    }
    case QEvent::TouchEnd:
      release(at, Qt::LeftButton, global, true);
      return;
    default:
      return;
  }
}

void PointerTracker::forget(const Drawable* control) {
  // pressed_ is a plain pointer that never clears itself, so without this release() would call
  // into a destroyed control.
  if (pressed_ == control) {
    pressed_ = nullptr;
  }
}

void PointerTracker::refresh() {
  if (hoverReceiver_ && hoverReceiver_->underMouse() && !QApplication::mouseButtons()) {
    showPointer(hoverReceiver_, topmostAt_(hoverAt_));
  }
}

void PointerTracker::press(const Hit& hit, Qt::MouseButton button, QPointF global) {
  const bool left = button == Qt::LeftButton;
  // Another button clears the record, so pressing right while left is held cancels the left click.
  pressed_ = left ? hit.control : nullptr;
  pressedBare_ = left && hit.bare == root_.data();
  pressedAt_ = global;
}

void PointerTracker::release(QPoint at, Qt::MouseButton button, QPointF global, bool byTouch) {
  if (button != Qt::LeftButton) {
    return;
  }
  // With a drag distance of 10, a move of 6 across and 3 down (9) is still; 6 and 4 (10) is not.
  const bool still = (global - pressedAt_).manhattanLength() < QApplication::startDragDistance();
  Drawable* control = pressed_;
  const bool bare = pressedBare_;
  // Cleared before the click runs, so that whatever it sets off finds no press pending.
  pressed_ = nullptr;
  pressedBare_ = false;
  if (control) {
    const QRect box = byTouch ? touchTarget(control->drawnBox()) : control->drawnBox();
    // The control's box is in its host's coordinates, so the point is mapped there from the root.
    const bool over = box.contains(control->drawnHost()->mapFrom(root_.data(), at));
    if (control->drawnShowing() && (over || still)) {
      control->click();  // may unload the control: nothing touches it after
    }
  } else if (bare && (root_->rect().contains(at) || still) && onBareClick_) {
    onBareClick_();
  }
}

namespace {
// The widget whose own pointer shows over a widget: itself or the nearest
// container that has one; none for the plain arrow.
const QWidget* pointerSource(const QWidget* widget) {
  // The window itself is looked at but not its parent, so a dialog does not take its owner's
  // pointer.
  for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (hasOwnPointer(w)) {
      return w;
    }
  }
  return nullptr;
}
}  // namespace

// The pointer follows the control under it: its own, or else its container's.
void PointerTracker::showPointer(QWidget* receiver, const Hit& hit) {
  std::optional<QCursor> wanted;
  if (hit.control && hit.control->pointer()) {
    wanted = hit.control->pointer();
  } else {
    const QWidget* owner = hit.control  ? hit.control->drawnHost()
                           : hit.widget ? hit.widget
                                        : hit.bare;
    const QWidget* source = pointerSource(owner);
    if (source != pointerSource(receiver)) {
      wanted = source ? ownPointer(source) : QCursor(Qt::ArrowCursor);
    } else if (hasOwnPointer(receiver)) {
      // Set again explicitly, because unsetCursor() below would drop the widget's own cursor.
      wanted = ownPointer(receiver);
    }
  }
  // Entries of destroyed widgets go first; their QPointer has become null.
  std::erase_if(shown_, [](const Shown& shown) { return !shown.receiver; });
  auto found = std::find_if(shown_.begin(), shown_.end(),
                            [receiver](const Shown& shown) { return shown.receiver == receiver; });
  if (found == shown_.end()) {
    found = shown_.insert(shown_.end(), Shown{receiver, std::nullopt});
  } else if (found->cursor == wanted) {
    // Unchanged since last time, so Qt is not asked to set the same cursor on every move.
    return;
  }
  found->cursor = wanted;
  if (wanted) {
    receiver->setCursor(*wanted);
  } else {
    receiver->unsetCursor();
  }
}

}  // namespace tk
