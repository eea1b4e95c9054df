// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windowties.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "toolkit/activation.h"

namespace tk {

WindowTies::WindowTies(QWidget* window, bool fixedSize, std::function<void()> frameMayHaveChanged)
    : QObject(window),
      window_(window),
      fixedSize_(fixedSize),
      frameWatch_(window, std::move(frameMayHaveChanged)),
      modalFocus_(window) {
  window->installEventFilter(this);
}

bool WindowTies::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) {
    return false;
  }
  if (event->type() == QEvent::ActivationChange && window_->isActiveWindow()) {
    returnToModal(window_);
  }
  // Some window managers offer a minimise box on every window all the same.
  // Waits for the state change to be over, which the window's own handling
  // of it still reads.
  if (event->type() == QEvent::WindowStateChange && fixedSize_ && window_->isMinimized()) {
    QTimer::singleShot(0, window_, [window = window_] { activate(window); });
  }
  return false;
}

}  // namespace tk
