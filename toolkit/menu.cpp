// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/menu.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include "toolkit/clickgate.h"
#include "toolkit/form.h"

namespace tk {

namespace {
// A window's menu commands, disabled together while a modal window blocks
// the window and enabled again after, each back to its own setting: Qt's
// modality stops the menu bar's clicks, and this way assistive technology
// too reads the commands as unusable while they would do nothing.
class BlockedCommands : public QActionGroup {
 public:
  explicit BlockedCommands(QWidget* window) : QActionGroup(window) {
    setObjectName(kName);
    setExclusionPolicy(ExclusionPolicy::None);
    window->installEventFilter(this);
  }

  static BlockedCommands& of(QWidget* window) {
    // Found by its name: only this class gives a window's group that name.
    auto* found = window->findChild<QActionGroup*>(kName, Qt::FindDirectChildrenOnly);
    return found ? *static_cast<BlockedCommands*>(found) : *new BlockedCommands(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
      setEnabled(!blockedByModal(static_cast<QWidget*>(watched)));
    }
    return QActionGroup::eventFilter(watched, event);
  }

 private:
  static inline const QString kName = QStringLiteral("blockedCommands");
};
}  // namespace

Menu::Menu(Form& form, const MenuDesign& design) : menu_(form.menuBar()->addMenu(design.caption)) {
  menu_->setObjectName(design.name);
  menu_->menuAction()->setObjectName(design.name);
  menu_->setEnabled(design.enabled);
  // The open menu is announced under its title, without the access-key mark.
  menu_->setAccessibleName(QString(design.caption).remove(QLatin1Char('&')));
}

MenuItem::MenuItem(Menu& menu, const MenuDesign& design)
    : action_(menu.menu()->addAction(design.caption)),
      window_(menu.menu()->parentWidget()),
      enabled_(design.enabled) {
  action_->setObjectName(design.name);
  action_->setEnabled(design.enabled);
  BlockedCommands::of(window_->window()).addAction(action_);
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

// The command's own setting, whether or not a modal window blocks it now.
bool MenuItem::Enabled() const {
  return enabled_;
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

}  // namespace tk
