// The floor for the flight: 99 numbers painted by one panel, moved every 50 ms,
// in a window like the game's, with the panel where the game has its play area.
#include <QTimer>

#include "bench/baselinewindow.h"
#include "bench/numberpanel.h"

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
  panel->setGeometry(289, 220, 397, 318);
  window.show();
  panel->load(99, 20261222);
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, panel, &NumberPanel::step);
  tick.start(50);
  bench::endAfterAsked(QApplication::arguments());
  return QApplication::exec();
}
