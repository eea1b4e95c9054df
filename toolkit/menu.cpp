// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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
    : action_(menu.menu()->addAction(design.caption)) {
  action_->setObjectName(design.name);
  action_->setEnabled(design.enabled);
  QObject::connect(action_, &QAction::triggered, [this] {
    if (onClick) {
      onClick();
    }
  });
}

bool MenuItem::Enabled() const {
  return action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled) {
  action_->setEnabled(enabled);
}

}  // namespace tk
