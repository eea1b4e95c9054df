// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <QWindow>
#include <vector>

#include "tests/gamefixture.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/surface.h"

// A main window played through its real window with the keyboard.
namespace keys {

// The draw that makes a wrong thought show the number w at the default
// highest table 10.
inline float forNumber(int w) {
  return float((w + 0.5) / 100);
}

// An exercise 7 x 8 = 56 whose thoughts 2, 3... show the given numbers and
// all stand still.
inline std::vector<float> exercise(const std::vector<int>& others) {
  std::vector<float> script = {0.65f, 0.75f};
  auto thought = [&script](float number) {
    script.insert(script.end(), {forVelocity(0), forVelocity(0), number, 0.5f, 0.5f});
  };
  thought(forNumber(3));  // thought 1 shows the product whatever it draws
  for (int w : others) {
    thought(forNumber(w));
  }
  return script;
}

inline QWindow* windowOf(Contarelle& w) {
  return w.form().widget()->windowHandle();
}

inline tk::KeyboardFocus& focusOf(Contarelle& w) {
  return *tk::KeyboardFocus::of(*w.form().host());
}

inline void press(Contarelle& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(windowOf(w), key, modifiers);
}

// Each character a key of its own, pressed and released on the window.
inline void type(Contarelle& w, const QString& text) {
  for (const QChar c : text) {
    QTest::keyClick(windowOf(w), c.toLatin1());
  }
}

// Shows the window and waits until it has the keyboard and the focus has
// settled.
inline bool showActive(Contarelle& w) {
  w.show();
  QWidget* window = w.form().widget();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    return false;
  }
  return QTest::qWaitFor([&] { return focusOf(w).focused() != nullptr; });
}

// The caption of the focused control, or "" when none has the focus.
inline QString focusedName(Contarelle& w) {
  const tk::Drawn* focused = focusOf(w).focused();
  return focused ? focused->accessibleName() : QString();
}

}  // namespace keys
