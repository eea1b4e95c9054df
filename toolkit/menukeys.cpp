// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

#include "toolkit/clickgate.h"

namespace tk {

MenuKeys::MenuKeys(QWidget* window, QMenuBar* bar) : QObject(window), window_(window), bar_(bar) {
  window->installEventFilter(this);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
  QObject::connect(f10, &QShortcut::activated, this, [this] { openFirstMenu(); });
}

// Qt's menu bar gives itself the keyboard when it sees Alt pressed and then
// released alone, but where assistive technology listens to the keys, Qt
// hands each key to it and delivers a copy once it has answered, and the
// menu bar sees both the key and its copy: the second release takes the
// keyboard back at once (every time on a loaded machine). A window sees the
// key or its copy, never both, so the window tells the menu bar of a lone
// Alt itself, once, and keeps the menu bar from counting on its own.
bool MenuKeys::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() == Qt::Key_Alt) {
        return !handingOver_;  // the menu bar never starts counting on its own
      }
      altAlone_ = false;
      return false;
    }
    case QEvent::KeyPress: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() != Qt::Key_Alt) {
        altAlone_ = false;
      } else if (!key->isAutoRepeat()) {
        altAlone_ = true;
      }
      return false;
    }
    case QEvent::KeyRelease: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() != Qt::Key_Alt || key->isAutoRepeat() || !altAlone_) {
        return false;
      }
      altAlone_ = false;
      // Not when Alt with a letter opened a menu, nor behind a modal window.
      if (!QApplication::activePopupWidget() && !blockedByModal(window_) &&
          window_->isActiveWindow()) {
        takeKeyboardAsAltDoes();
      }
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::WindowDeactivate:
      altAlone_ = false;
      return false;
    default:
      return false;
  }
}

// The two events Qt's menu bar watches for on its window, handed to it: Alt
// as a shortcut would see it, then its release.
void MenuKeys::takeKeyboardAsAltDoes() {
  handingOver_ = true;
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(window_, &override);
  handingOver_ = false;
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(window_, &release);
}

void MenuKeys::openFirstMenu() {
  QAction* first = bar_ ? bar_->actions().value(0) : nullptr;
  if (!first) {
    return;
  }
  if (!bar_->hasFocus()) {
    takeKeyboardAsAltDoes();
  }
  bar_->setActiveAction(first);
}

}  // namespace tk
