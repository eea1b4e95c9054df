// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/placement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tk {

// The frame as the platform knows it at this moment: the widget's own copy is
// brought up to date only when the window is next moved or resized. A window
// manager that has just put the window in a frame may tell a frame still
// smaller than the window: no frame is known yet.
QMargins Placement::frameMargins() const {
  const QWindow* window = window_->windowHandle();
  if (!window) {
    const QRect outer = window_->frameGeometry();
    const QRect inner = window_->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
  }
  const QMargins frame = window->frameMargins();
  if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
    return {};
  }
  return frame;
}

QRect Placement::outerGeometry() const {
  return window_->geometry().marginsAdded(frameMargins());
}

void Placement::setOuterSize(QSize outer) {
  const QSize frame = outerGeometry().size() - window_->size();
  window_->resize(std::max(0, outer.width() - frame.width()),
                  std::max(0, outer.height() - frame.height()));
}

// When the frame becomes known, a window still standing where it was put is
// centred again.
void Placement::centreOnScreen() {
  const QScreen* screen = window_->screen();
  if (!screen) {
    return;
  }
  const QRect area = screen->availableGeometry();
  const QSize size = outerGeometry().size();
  centredAt_ = area.topLeft() +
               QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
  centredFrame_ = size - window_->size();
  window_->move(*centredAt_);
}

// Never moved after: a window manager that has placed it by then keeps it
// where it asked to be. Its frame is the one it had when last shown, or else
// the one its owner has from the same window manager.
void Placement::placeOnce(const Placement* owner) {
  const QScreen* screen = window_->screen();
  if (!screen) {
    return;
  }
  QMargins frame = frameMargins();
  if (frame.isNull() && owner) {
    frame = owner->frameMargins();
  }
  const QRect area = screen->availableGeometry();
  const QSize outer = window_->size().grownBy(frame);
  const QPoint client = area.topLeft() + QPoint((area.width() - outer.width()) / 2 + frame.left(),
                                                (area.height() - outer.height()) / 2 + frame.top());
  // move() places the frame the toolkit knows of, if any, around the client.
  window_->move(window_->pos() + client - window_->geometry().topLeft());
  centredAt_.reset();
}

bool Placement::outerSizeMayHaveChanged() {
  const QRect outer = outerGeometry();
  // Before the frame is known, the platform may have put either corner there.
  if (centredAt_ && (outer.topLeft() - *centredAt_).manhattanLength() > 2 &&
      (window_->geometry().topLeft() - *centredAt_).manhattanLength() > 2) {
    centredAt_.reset();  // moved: it stays where it is now
  }
  if (centredAt_ && centredFrame_.isNull() && outer.size() != window_->size()) {
    centreOnScreen();
  }
  return outer.size() != toldSize_;
}

bool Placement::stateChanged() {
  if (window_->windowState() != Qt::WindowNoState) {
    centredAt_.reset();
  }
  return window_->isMinimized() != toldMinimised_;
}

void Placement::told() {
  toldSize_ = outerGeometry().size();
  toldMinimised_ = window_->isMinimized();
}

}  // namespace tk
