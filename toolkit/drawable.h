// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a container needs of a control it draws itself: where it stands,
// whether it shows, how it paints, and what a press on it does.

#include <QCursor>
#include <QRect>
#include <optional>

class QPainter;
class QWidget;

namespace tk {

class Drawable {
 public:
  // Where it stands, in pixels of its container's host.
  virtual QRect drawnBox() const = 0;
  // Its own visibility, and whether its container shows too.
  virtual bool drawnVisible() const = 0;
  virtual bool drawnShowing() const = 0;
  // The container's host, which paints it; none once the host has gone.
  virtual QWidget* drawnHost() const = 0;

  // Whether the keyboard focus ring is drawn round it.
  virtual bool drawnRinged() const { return false; }
  // Paints the control into its box of the container's host.
  virtual void paint(QPainter& painter) const = 0;
  // Called when the window has been laid out for showing and is not painted
  // yet: a control that is slow to draw may start drawing itself now.
  virtual void drawAhead() {}
  // Whether a click on it is its own; otherwise it lets the click through.
  virtual bool takesClicks() const { return true; }
  // Whether a click on it does something now. One laid above the widgets
  // takes a click only then, and lets it through to what lies beneath in
  // the design's stacking otherwise.
  virtual bool drawnAnswers() const { return true; }
  // Whether it lies above every other control of its container, those with
  // a widget of their own included; it is then painted in a lid of its own.
  virtual bool drawnOnTop() const { return false; }
  // The pointer shown over it; none: its container's.
  virtual const std::optional<QCursor>& pointer() const = 0;
  // Raises its Click event.
  virtual void click() = 0;

 protected:
  ~Drawable() = default;
};

// What is under a point of a container's host.
struct Hit {
  Drawable* control = nullptr;  // a drawn control that takes clicks
  QWidget* widget = nullptr;    // else a control's own widget
  QWidget* bare = nullptr;      // else the host itself
};

}  // namespace tk
