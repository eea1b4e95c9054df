#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <functional>

namespace tk {

// A widget that reports a click the way a hand makes it: the left button goes
// down on the control and comes back up on it while it is still shown. The
// release counts when it is over the control, or when the pointer has moved
// less than the drag distance since the press: a thought may slide from under
// a hand that stays still, but a press dragged away is no click. The second
// press of a double-click is no second click.
//
// A click is the control's own: the press is taken here, so it never also
// reaches the control's container or its window.
template <class Base>
class Clickable : public Base {
 public:
  using Base::Base;

  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->globalPosition();
    event->accept();
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    pressed_ = false;
    event->accept();
  }

  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() != Qt::LeftButton) {
      return;
    }
    const bool fire = pressed_ && this->isVisible() && releasedOnControl(*event);
    pressed_ = false;
    if (fire && onClick) {
      // The handler may unload this very control: nothing touches `this` after it.
      auto handler = onClick;
      handler();
    }
  }

 private:
  bool releasedOnControl(const QMouseEvent& event) const {
    if (this->rect().contains(event.position().toPoint())) {
      return true;
    }
    const QPointF moved = event.globalPosition() - pressedAt_;
    return moved.manhattanLength() < QApplication::startDragDistance();
  }

  bool pressed_ = false;
  QPointF pressedAt_;
};

}  // namespace tk
