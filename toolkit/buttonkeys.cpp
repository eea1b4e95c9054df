// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/buttonkeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "toolkit/button.h"

namespace tk {

namespace {
// Turns Return, Enter and Esc presses sent to a window into clicks on its push buttons. The event
// filter chooses the button, going through clickButton when it needs one by role, and a true
// result stops the key there.
bool clickButton(QWidget* window, ButtonRole role) {
  for (auto* button : window->findChildren<QPushButton*>()) {
    if (button->property(kButtonRoleProperty).toInt() == int(role) && button->isVisible() &&
        button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return false;
}
}  // namespace

ButtonKeys::ButtonKeys(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::KeyPress) {
    return false;
  }
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* focused = qobject_cast<QPushButton*>(window_->focusWidget())) {
        focused->click();
        return true;
      }
      // False when no visible, enabled button has the role, so the key then carries on to the
      // window.
      return clickButton(window_, ButtonRole::Default);
    case Qt::Key_Escape:
      return clickButton(window_, ButtonRole::Cancel);
    default:
      return false;
  }
}

}  // namespace tk
