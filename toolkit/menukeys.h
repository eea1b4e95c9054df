// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QMenuBar;
class QWidget;

namespace tk {

// The keys that take a window's menu bar: Alt pressed and released alone
// gives the menu bar the keyboard, or takes it back, once for each press;
// F10 opens the first menu as Alt and then Down do. A screen reader hears the
// menu's title either way, and once the menu is left the keyboard goes back
// where it was.
class MenuKeys : public QObject {
  // So that a window's menu keys can be found among its children.
  Q_OBJECT

 public:
  // Made once the window has its menu bar: it sees the window's keys before
  // the menu bar does.
  MenuKeys(QWidget* window, QMenuBar* bar);

  // Opens the first menu with the menu bar's keyboard, as F10 does.
  void openFirstMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeKeyboardAsAltDoes();

  QPointer<QWidget> window_;
  QPointer<QMenuBar> bar_;
  bool altAlone_ = false;  // Alt is down, and no other key or button came since
  bool handingOver_ = false;
};

}  // namespace tk
