// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <QTimer>

namespace bench {

// The bare window the game is measured against: a main window of the game's
// client size with one menu, centred on the screen.
inline void furnish(QMainWindow& window) {
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
  file->addAction(QStringLiteral("&Opzioni"));
  file->addAction(QStringLiteral("&Esci"), qApp, &QApplication::quit);
  window.setWindowTitle(QStringLiteral("Baseline"));
  window.resize(722, 608 + window.menuBar()->sizeHint().height());
}

// "--seconds S" ends the program after S seconds (for its smoke test);
// otherwise it runs until it is closed or killed.
inline void endAfterAsked(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--seconds"));
  if (at >= 0 && at + 1 < arguments.size()) {
    QTimer::singleShot(int(arguments.at(at + 1).toDouble() * 1000), qApp, &QApplication::quit);
  }
}

}  // namespace bench
