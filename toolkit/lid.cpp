// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/lid.h"

#include <QPainter>

#include "toolkit/drawable.h"
#include "toolkit/ring.h"

namespace tk {

Lid::Lid(QWidget& host, const Drawable& control) : QWidget(&host), control_(&control) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("lid"));
  follow();
}

void Lid::follow() {
  const bool shown = control_->drawnVisible();
  if (shown) {
    // The focus ring, when drawn round the control, lies in the lid too.
    const QRect box = control_->drawnBox();
    setGeometry(control_->drawnRinged() ? ring::around(box) : box);
    // A widget made after the lid would lie over it.
    raise();
  }
  setVisible(shown);
}

void Lid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The control paints itself in its host's coordinates.
  painter.translate(-pos());
  control_->paint(painter);
  if (control_->drawnRinged()) {
    ring::paint(painter, control_->drawnBox());
  }
}

}  // namespace tk
