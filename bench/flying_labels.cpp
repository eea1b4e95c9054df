// SPDX-License-Identifier: GPL-3.0-or-later
// For comparison: 99 plain bold QLabels, moved by hand every 50 ms, in a window
// like the game's.
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <array>
#include <cmath>
#include <vector>

#include "bench/baselinewindow.h"

namespace {
// The place is kept in fractions of a pixel because a widget sits only on whole ones. With the
// rounded position fed back each tick, a step of 1/15 pixel would never move the label.
struct Flying {
  QLabel* label;
  QPointF place;  // pixels
  QPointF step;
};

const std::array<QColor, 7> kColours = {
    QColor(0, 0, 0),   QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
    QColor(128, 0, 0), QColor(128, 0, 128), QColor(128, 128, 0),
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  bench::furnish(window);
  auto* client = new QWidget;
  window.setCentralWidget(client);
  auto* area = new QWidget(client);
  area->setAutoFillBackground(true);
  area->setGeometry(289, 220, 397, 318);

  QRandomGenerator random(20261222);
  const auto r = [&random] { return random.generateDouble(); };
  std::vector<Flying> numbers;
  for (int i = 0; i < 99; ++i) {
    Flying number;
    // The floor gives 0 to 99, so each step runs from -50/15 to 49/15, about -3.33 to 3.27 pixels
    // a tick; a draw of 50 gives no movement on that axis.
    number.step = QPointF((std::floor(100 * r()) - 50) / 15, (std::floor(100 * r()) - 50) / 15);
    number.label = new QLabel(QString::number(int(std::floor(r() * 100))), area);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(std::floor(r() * 15) + 14);
    font.setBold(true);
    number.label->setFont(font);
    QPalette palette = number.label->palette();
    palette.setColor(QPalette::WindowText, kColours[std::size_t(std::floor(r() * 7))]);
    number.label->setPalette(palette);
    // The label takes its size from its text and font, so this must follow both and come before
    // the centring below, which uses that size.
    number.label->adjustSize();
    number.place = QPointF(area->width() / 2.0 - number.label->width() / 2.0,
                           area->height() / 2.0 - number.label->height() / 2.0);
    number.label->move(number.place.toPoint());
    numbers.push_back(number);
  }
  window.show();

  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&numbers, area] {
    for (Flying& number : numbers) {
      // The edges are tested before the move, so a label can overshoot by up to one step: with its
      // left at 2 and a step of -3 it goes to -1, and the next tick turns it back to 2.
      const QRectF box(number.place, number.label->size());
      if (box.right() >= area->width()) {
        number.step.rx() = -number.step.x();
      }
      if (box.bottom() >= area->height()) {
        number.step.ry() = -number.step.y();
      }
      if (box.left() <= 0) {
        number.step.rx() = -number.step.x();
      }
      if (box.top() <= 0) {
        number.step.ry() = -number.step.y();
      }
      number.place += number.step;
      number.label->move(number.place.toPoint());
    }
  });
  tick.start(50);
  bench::endAfterAsked(QApplication::arguments());
  return QApplication::exec();
}
