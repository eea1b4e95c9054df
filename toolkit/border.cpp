// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/border.h"

#include <QApplication>
#include <QPainter>

namespace tk {

namespace {
constexpr int kLine = 1;
}  // namespace

Border::Border(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("border"));
  setPalette(QApplication::palette());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

int Border::widthInPixels() {
  return 2 * kLine;
}

void Border::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outside = rect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Shadow));
  painter.drawRect(outside);
  painter.setBrush(palette().color(QPalette::Light));
  painter.drawRect(outside.adjusted(kLine, kLine, -kLine, -kLine));
}

}  // namespace tk
