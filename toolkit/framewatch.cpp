// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/framewatch.h"

#include <QCoreApplication>
#include <QWindow>

#include "toolkit/propertynotify.h"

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
  if (!window_ || !window_->windowHandle() ||
      !isPropertyChange(eventType, message, window_->windowHandle()->winId())) {
    return false;
  }
  // Which property it was matters little: looking at the frame again is cheap.
  // The look waits until the toolkit has read the event itself.
  QMetaObject::invokeMethod(window_, changed_, Qt::QueuedConnection);
  return false;
}

}  // namespace tk
