// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Follows the pointer over one window, for every surface in it: which
// control a press went to, whether the release makes it a click, and which
// pointer shape shows.
//
// A press goes to the topmost shown control under it that takes clicks,
// whichever widget Qt gave the press to. A click is the left button going
// down on a control and coming back up on it while it is still shown; the
// release counts when it is over the control, or when the pointer has moved
// less than the drag distance since the press (a thought may slide from
// under a hand that stays still). The second press of a double-click is no
// click. A click is the control's own: it never also reaches the container
// or the window.
//
// A tap is a click: one finger down and up on the same control, also one
// that slid from under it, and the second tap of a double tap is none. A
// finger gets room: a tap on no control, within the touch target of a
// drawn control (its box grown to kTouchTarget round its centre), goes to
// the nearest such control. The mouse is hit-tested exactly.

#include <QCursor>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QMouseEvent;
class QTouchEvent;

namespace tk {

class Drawable;
struct Hit;

class PointerTracker {
 public:
  // The smallest target a finger is given, in logical pixels: the size
  // guidelines ask for touch.
  static constexpr int kTouchTarget = 44;

  // Follows the pointer over the window whose outermost host is given, with
  // what lies under a point of it and what a click on the bare host does.
  PointerTracker(QWidget& root, std::function<Hit(QPoint)> topmostAt,
                 std::function<void()> onBareClick)
      : root_(&root), topmostAt_(std::move(topmostAt)), onBareClick_(std::move(onBareClick)) {}

  // A mouse event that Qt gave to a widget of the window (a surface or a
  // panel's frame).
  void event(QWidget* receiver, QMouseEvent* event);
  // A touch that Qt gave to a surface of the window; `target` is what a
  // finger there reaches.
  void touch(QWidget* receiver, QTouchEvent* event, const Hit& target);
  // The box a finger reaches a control by.
  static QRect touchTarget(const QRect& box);
  // A control that goes is pressed no more.
  void forget(const Drawable* control);
  // A control that moved under a pointer standing still shows its pointer
  // once it is painted there.
  void refresh();

 private:
  void press(const Hit& hit, Qt::MouseButton button, QPointF global);
  void release(QPoint at, Qt::MouseButton button, QPointF global, bool byTouch = false);
  void showPointer(QWidget* receiver, const Hit& hit);

  QPointer<QWidget> root_;
  std::function<Hit(QPoint)> topmostAt_;
  std::function<void()> onBareClick_;
  // Where the pointer was last seen.
  QPointer<QWidget> hoverReceiver_;
  QPoint hoverAt_;
  // The press being followed.
  Drawable* pressed_ = nullptr;
  bool pressedBare_ = false;
  QPointF pressedAt_;
  // The last tap, which a second one soon after and near makes a double tap.
  QElapsedTimer tappedAt_;
  QPointF tappedWhere_;
  // The pointer last given to each widget Qt sends events to; none: the
  // widget's own or its container's.
  struct Shown {
    QPointer<QWidget> receiver;
    std::optional<QCursor> cursor;
  };
  std::vector<Shown> shown_;
};

}  // namespace tk
