// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up and memory: a bare main window with a one-menu bar.
#include "bench/baselinewindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  bench::furnish(window);
  window.show();
  bench::endAfterAsked(QApplication::arguments());
  return QApplication::exec();
}
