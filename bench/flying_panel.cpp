// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the flight: 99 numbers painted by one panel, moved every 50 ms,
// in a window like the game's, with the panel where the game has its play area
// at any size of the window. Each tick asks for each number's old and new box,
// or with --whole, the simplest way, for the whole panel once.
#include <QEvent>
#include <QTimer>

#include "bench/baselinewindow.h"
#include "bench/numberpanel.h"

namespace {
// Keeps the panel where the game puts its play area: 0.4 of the width from
// the left, 0.55 of it wide, half the height tall, above a tenth of it.
class PlayAreaPlace : public QObject {
 public:
  PlayAreaPlace(QWidget* client, QWidget* panel) : QObject(client), client_(client), panel_(panel) {
    client->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const int w = client_->width();
      const int h = client_->height();
      panel_->setGeometry(int(0.4 * w), int(0.36 * h), int(0.55 * w), int(0.5 * h));
    }
    return false;
  }

 private:
  QWidget* client_;
  QWidget* panel_;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  bench::furnish(window);
  auto* client = new QWidget;
  client->setAutoFillBackground(true);
  QPalette pale = client->palette();
  pale.setColor(QPalette::Window, QColor(255, 255, 192));
  client->setPalette(pale);
  window.setCentralWidget(client);
  auto* panel = new NumberPanel(client);
  panel->setWholeRepaint(QApplication::arguments().contains(QStringLiteral("--whole")));
  new PlayAreaPlace(client, panel);
  window.show();
  panel->load(99, 20261222);
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, panel, &NumberPanel::step);
  tick.start(50);
  bench::endAfterAsked(QApplication::arguments());
  return QApplication::exec();
}
