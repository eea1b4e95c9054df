// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a window's surfaces need of the window's keyboard focus: they pass it
// the keys and Qt's focus, tell it of drawn controls that change or go, and
// ask where its ring lies.

#include <QRect>
#include <optional>

class QKeyEvent;

namespace tk {

class Drawable;
class Drawn;
class Surface;

class FocusService {
 public:
  virtual ~FocusService() = default;

  // A key pressed in the window; false when it is not one the focus takes.
  virtual bool keyPress(QKeyEvent* event) = 0;
  // Whether Tab goes round drawn controls of the window.
  virtual bool hasOrder() const = 0;
  // Tab (forward) and Shift+Tab.
  virtual void tab(bool forward) = 0;
  // A press of the mouse or a tap, on a control or on none.
  virtual void pressed(Drawable* control) = 0;
  // The window's surface took or lost Qt's focus.
  virtual void focusChanged() = 0;

  // A drawn control changed in a way that may move the focus (it hid, it
  // showed).
  virtual void controlChanged() = 0;
  // A drawn control that goes.
  virtual void controlGone(const Drawable* control) = 0;
  // An announced label showed or changed.
  virtual void announce(Drawn* label) = 0;

  // The box the ring is painted round on that surface, beneath the lids;
  // none where the ring is not there.
  virtual std::optional<QRect> ringOn(const Surface& surface) const = 0;
};

}  // namespace tk
