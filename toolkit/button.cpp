// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/button.h"

#include "toolkit/clickgate.h"
#include "toolkit/svgicon.h"

namespace tk {

Button::Button(Container& container, const ButtonDesign& design)
    : Control(container, new QPushButton, design.name, design.box, design.visible),
      button_(static_cast<QPushButton*>(widget())),
      role_(design.role) {
  button_->setAccessibleName(design.description);
  if (!design.picture.isEmpty()) {
    button_->setIcon(svgIcon(design.picture));
  }
  button_->setIconSize(QSize(32, 32));
  QPalette palette = button_->palette();
  palette.setColor(QPalette::Button, toQColor(design.backColour));
  button_->setPalette(palette);
  button_->setAutoDefault(false);
  button_->setProperty(kButtonRoleProperty, int(role_));
  // Pressed by assistive technology too, which Qt lets through a modal
  // window: the gate of every click stops it there (the dialog's OK behind
  // its own message box).
  QObject::connect(button_, &QPushButton::clicked, [this] {
    if (onClick && clickAllowed(button_, button_->isVisible())) {
      onClick();
    }
  });
}

}  // namespace tk
