// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scanning, for a child who plays with one switch: the keyboard focus steps
// by itself round what Tab reaches in the active window, and the switch
// answers the focused control.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QEvent;
class QMenu;
class QWidget;

namespace tk {

// Once started, the focus of the active window moves on every interval, as
// Tab moves it, the ring showing it and a screen reader saying it. In the
// game's main window the commands of its first menu that can be used are
// part of the round, after the last control: the menu opens on them and
// closes after the last. The switch is Space, Return or a press of the mouse
// or a finger anywhere in the game's windows: it answers the focused control
// as Return would (a push button is pressed, a menu command runs), and a
// window without a focus order takes it as a click on it. Every press of the
// switch and every window that becomes active starts the interval again.
class Scanner : public QObject {
 public:
  static constexpr std::chrono::milliseconds kDefaultInterval{2000};

  // Starts scanning for the whole application, a step every interval; once.
  static void start(std::chrono::milliseconds interval);
  // Whether scanning runs.
  static bool running();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit Scanner(std::chrono::milliseconds interval);
  void step();
  void press();
  void again();
  void showFocus();
  // Sends a key to the object as if it had been pressed and released.
  void sendKey(QObject* receiver, int key);
  bool stepMenu(QMenu* menu);
  bool openMenu(QWidget* window);

  QTimer timer_;
  QList<const QEvent*> sending_;  // the keys the scanner is sending now
};

}  // namespace tk
