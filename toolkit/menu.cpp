// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "toolkit/clickgate.h"
#include "toolkit/form.h"

namespace tk {

Menu::Menu(Form& form, const MenuDesign& design) : menu_(form.menuBar()->addMenu(design.caption)) {
  menu_->setObjectName(design.name);
  menu_->menuAction()->setObjectName(design.name);
  menu_->setEnabled(design.enabled);
  // The open menu is announced under its title, without the access-key mark.
  menu_->setAccessibleName(QString(design.caption).remove(QLatin1Char('&')));
}

MenuItem::MenuItem(Menu& menu, const MenuDesign& design)
    : action_(menu.menu()->addAction(design.caption)), window_(menu.menu()->parentWidget()) {
  action_->setObjectName(design.name);
  action_->setEnabled(design.enabled);
  // The command runs once the menu, or assistive technology's press action,
  // has been answered: a command that opens a window opens it after. It runs
  // only if, by then, it is still enabled and no modal window blocks the
  // window whose menu it is (two quick presses open one dialog).
  QObject::connect(
      action_, &QAction::triggered, action_,
      [this] {
        if (onClick && action_->isEnabled() && clickAllowed(window_, true)) {
          onClick();
        }
      },
      Qt::QueuedConnection);
}

bool MenuItem::Enabled() const {
  return action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled) {
  action_->setEnabled(enabled);
}

}  // namespace tk
