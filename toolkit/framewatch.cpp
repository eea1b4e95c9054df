#include "toolkit/framewatch.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QWindow>

namespace tk {

FrameWatch::FrameWatch(QWidget* window, std::function<void()> changed)
    : window_(window), changed_(std::move(changed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch() {
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool FrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !window_ || !window_->windowHandle()) {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
  if (property->window != xcb_window_t(window_->windowHandle()->winId())) {
    return false;
  }
  // Which property it was matters little: looking at the frame again is cheap.
  // The look waits until the toolkit has read the event itself.
  QMetaObject::invokeMethod(window_, changed_, Qt::QueuedConnection);
  return false;
}

}  // namespace tk
