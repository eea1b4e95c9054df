// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells a window that the frame around it may have changed.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tk {

// Under X11 a window manager writes the frame it puts around a window as a
// property of the window, and may do so after it has moved and sized the
// window, so no move or resize tells of the new frame. This watch calls
// back, once the toolkit has taken the change in, whenever a property of
// the window changes. Other platforms tell of frames with moves and resizes.
class FrameWatch : public QAbstractNativeEventFilter {
 public:
  FrameWatch(QWidget* window, std::function<void()> changed);
  ~FrameWatch() override;
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  std::function<void()> changed_;
};

}  // namespace tk
