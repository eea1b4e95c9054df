#pragma once

#include <QMouseEvent>
#include <functional>

namespace tk {

// A widget that reports a click: a left press on it followed by the release,
// as long as it is still shown. The press is enough to aim: a moving target
// that slides from under the pointer before the release still counts.
template <class Base>
class Clickable : public Base {
 public:
  using Base::Base;

  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
    Base::mousePressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool fire = pressed_ && event->button() == Qt::LeftButton && this->isVisible();
    pressed_ = false;
    Base::mouseReleaseEvent(event);
    if (fire && onClick) {
      // The handler may unload this very control: nothing touches `this` after it.
      auto handler = onClick;
      handler();
    }
  }

 private:
  bool pressed_ = false;
};

}  // namespace tk
