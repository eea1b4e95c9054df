// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/numberpanel.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <array>
#include <cmath>

namespace {
constexpr double kTwipsPerPixel = 15;
constexpr double kSpeed = 100;  // twips a tick, the game's default

const std::array<QColor, 7> kColours = {
    QColor(0, 0, 0),   QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
    QColor(128, 0, 0), QColor(128, 0, 128), QColor(128, 128, 0),
};
}  // namespace

NumberPanel::NumberPanel(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background before a paint, so paintEvent must itself cover everything
  // it is asked to repaint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The numbers are centred by the panel's size at the time of the call, so the panel needs its size
// first; a later resize does not move them. The same seed repeats the same numbers only while the
// order of the draws stays as it is.
void NumberPanel::load(int count, std::uint32_t seed) {
  QRandomGenerator random(seed);
  const auto r = [&random] { return random.generateDouble(); };
  numbers_.clear();
  numbers_.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    Number number;
    number.step = QPointF((std::floor(kSpeed * r()) - kSpeed / 2) / kTwipsPerPixel,
                          (std::floor(kSpeed * r()) - kSpeed / 2) / kTwipsPerPixel);
    const QString caption = QString::number(int(std::floor(r() * 100)));
    number.font = font();
    number.font.setFamily(QStringLiteral("Arial"));
    number.font.setPointSizeF(std::floor(r() * 15) + 14);
    number.font.setBold(true);
    number.colour = kColours[std::size_t(std::floor(r() * 7))];
    number.text.setText(caption);
    number.text.setTextFormat(Qt::PlainText);
    // Laying out the text here spares the first paint that work. It must use the same font that
    // paintEvent sets, or the layout is done again while painting.
    number.text.prepare(QTransform(), number.font);
    const QFontMetricsF metrics(number.font);
    const QSizeF size(metrics.horizontalAdvance(caption), metrics.height());
    number.box =
        QRectF(QPointF(width() / 2.0 - size.width() / 2, height() / 2.0 - size.height() / 2), size);
    numbers_.push_back(std::move(number));
  }
  update();
}

void NumberPanel::step() {
  const double right = width();
  const double bottom = height();
  for (Number& number : numbers_) {
    // A copy, since the box is moved below and the repaint must also cover the place the number
    // leaves.
    const QRectF old = number.box;
    if (old.right() >= right) {
      number.step.rx() = -number.step.x();
    }
    if (old.bottom() >= bottom) {
      number.step.ry() = -number.step.y();
    }
    if (old.left() <= 0) {
      number.step.rx() = -number.step.x();
    }
    if (old.top() <= 0) {
      number.step.ry() = -number.step.y();
    }
    number.box.translate(number.step);
    if (!wholeRepaint_) {
      // Rounding outwards keeps partly covered pixels in the repaint: edges at 10.4 and 30.6
      // become 10 and 31.
      update(old.united(number.box).toAlignedRect());
    }
  }
  if (wholeRepaint_) {
    update();
  }
}

void NumberPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().base());
  for (const Number& number : numbers_) {
    // Painting is clipped to the event's region, so a number skipped here keeps the pixels it
    // already has, even if the filled rectangle spans it.
    if (!event->region().intersects(number.box.toAlignedRect())) {
      continue;
    }
    painter.setFont(number.font);
    painter.setPen(number.colour);
    painter.drawStaticText(number.box.topLeft(), number.text);
  }
}
