// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/scanner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "toolkit/clickgate.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/menukeys.h"
#include "toolkit/surface.h"

namespace tk {

namespace {
Scanner* instance = nullptr;

// The commands of an open menu that can be used now.
QList<QAction*> usable(const QMenu* menu) {
  QList<QAction*> found;
  for (QAction* action : menu->actions()) {
    if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
      found << action;
    }
  }
  return found;
}

// The window's outermost surface, where its drawn controls take the focus.
Surface* clientOf(QWidget* window) {
  return window ? window->findChild<Surface*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool isSwitchKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

void Scanner::start(std::chrono::milliseconds interval) {
  if (instance) {
    return;
  }
  instance = new Scanner(interval);
}

bool Scanner::running() {
  return instance != nullptr;
}

Scanner::Scanner(std::chrono::milliseconds interval) : QObject(qApp) {
  timer_.setInterval(interval);
  connect(&timer_, &QTimer::timeout, this, [this] { step(); });
  qApp->installEventFilter(this);
  timer_.start();
}

bool Scanner::eventFilter(QObject* watched, QEvent* event) {
  if (sending_.contains(event) || !watched->isWidgetType()) {
    return false;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (!isSwitchKey(key->key()) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
      }
      if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
        press();
      }
      return true;
    }
    case QEvent::MouseButtonPress:
      // A touch that Qt turns into a mouse press was the switch already.
      if (static_cast<const QMouseEvent*>(event)->source() != Qt::MouseEventSynthesizedByQt) {
        press();
      }
      return true;
    case QEvent::TouchBegin:
      press();
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    case QEvent::WindowActivate:
      if (static_cast<QWidget*>(watched)->isWindow()) {
        again();
        // Once the window has settled its focus.
        QTimer::singleShot(0, this, [this] { showFocus(); });
      }
      return false;
    default:
      return false;
  }
}

void Scanner::again() {
  timer_.start();
}

// The ring round the focused control from the first moment, not only after
// the first step.
void Scanner::showFocus() {
  if (Surface* client = clientOf(QApplication::activeWindow())) {
    if (KeyboardFocus* keys = KeyboardFocus::of(*client)) {
      keys->showRing();
    }
  }
}

void Scanner::step() {
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    if (stepMenu(menu)) {
      return;
    }
    // After the last command: the menu closes, and the focus goes on to the
    // window's first control.
    sendKey(menu, Qt::Key_Escape);
    if (QWidget* bar = QApplication::focusWidget(); qobject_cast<QMenuBar*>(bar)) {
      sendKey(bar, Qt::Key_Escape);
    }
    if (QWidget* focus = QApplication::focusWidget()) {
      sendKey(focus, Qt::Key_Tab);
    }
    return;
  }
  QWidget* window = QApplication::activeWindow();
  QWidget* focus = QApplication::focusWidget();
  if (!window || !focus || focus->window() != window) {
    return;
  }
  if (auto* surface = qobject_cast<Surface*>(focus)) {
    const KeyboardFocus* keys = KeyboardFocus::of(*surface);
    if (keys && keys->onLast() && openMenu(window)) {
      return;
    }
  }
  sendKey(focus, Qt::Key_Tab);
}

bool Scanner::stepMenu(QMenu* menu) {
  const QList<QAction*> actions = usable(menu);
  const qsizetype at = actions.indexOf(menu->activeAction());
  if (at + 1 >= actions.size()) {
    return false;
  }
  menu->setActiveAction(actions.at(at + 1));
  return true;
}

// The window's first menu, opened on its first command that can be used, if
// it has one.
bool Scanner::openMenu(QWidget* window) {
  auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  auto* keys = window->findChild<MenuKeys*>(QString(), Qt::FindDirectChildrenOnly);
  QAction* first = bar ? bar->actions().value(0) : nullptr;
  if (!keys || !first || !first->menu() || usable(first->menu()).isEmpty() ||
      blockedByModal(window)) {
    return false;
  }
  keys->openFirstMenu();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu) {
    menu->setActiveAction(usable(menu).value(0));
  }
  return menu != nullptr;
}

void Scanner::press() {
  again();
  if (QWidget* popup = QApplication::activePopupWidget()) {
    sendKey(popup, Qt::Key_Return);
    return;
  }
  QWidget* window = QApplication::activeWindow();
  if (!window) {
    return;
  }
  QWidget* focus = QApplication::focusWidget();
  if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->window() == window) {
    button->click();
    return;
  }
  Surface* client = clientOf(window);
  if (!client) {
    return;
  }
  const KeyboardFocus* keys = KeyboardFocus::of(*client);
  if (keys && keys->hasOrder()) {
    if (focus == client) {
      sendKey(client, Qt::Key_Return);
    }
  } else {
    client->clickBare();
  }
}

// The key the scanner sends passes its own filter; everything else still
// meets it, also while the key is being answered: a Return may show a modal
// window, and the switch must work in it.
void Scanner::sendKey(QObject* receiver, int key) {
  QPointer<QObject> alive(receiver);
  QKeyEvent pressed(QEvent::KeyPress, key, Qt::NoModifier);
  sending_.append(&pressed);
  QCoreApplication::sendEvent(receiver, &pressed);
  sending_.removeOne(&pressed);
  if (!alive) {
    return;
  }
  QKeyEvent released(QEvent::KeyRelease, key, Qt::NoModifier);
  sending_.append(&released);
  QCoreApplication::sendEvent(receiver, &released);
  sending_.removeOne(&released);
}

}  // namespace tk
