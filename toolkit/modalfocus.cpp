// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/modalfocus.h"

#include <QCoreApplication>
#include <QWindow>

#include "toolkit/activation.h"
#include "toolkit/focusin.h"

namespace tk {

ModalFocus::ModalFocus(QWidget* window, std::function<void(WId)> give)
    : window_(window), give_(give ? std::move(give) : giveFocus) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ModalFocus::~ModalFocus() {
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool ModalFocus::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!window_ || !window_->windowHandle() ||
      !isFocusIn(eventType, message, window_->windowHandle()->winId())) {
    return false;
  }
  QWidget* modal = blockingModal(window_);
  // A minimised modal window cannot take the focus: the window manager, or
  // returnToModal() once this window is activated, brings it back.
  if (modal && modal->windowHandle() && !modal->isMinimized()) {
    give_(modal->windowHandle()->winId());
  }
  return false;
}

}  // namespace tk
