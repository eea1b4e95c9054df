// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The titles and commands of a window's menu bar.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;

namespace tk {

class Form;

struct MenuDesign {
  QString name{};
  QString caption{};  // "&File": the letter after & is the access key
  bool enabled = true;
};

// A title in the window's menu bar.
class Menu {
 public:
  Menu(Form& form, const MenuDesign& design);
  QMenu* menu() const { return menu_; }

 private:
  QMenu* menu_;
};

// A command of a menu.
class MenuItem {
 public:
  MenuItem(Menu& menu, const MenuDesign& design);

  bool Enabled() const;
  void setEnabled(bool enabled);
  QAction* action() const { return action_; }

  std::function<void()> onClick;

 private:
  QAction* action_;
  QPointer<QWidget> window_;  // the menu bar of the window whose command it is
  bool enabled_;
};

}  // namespace tk
