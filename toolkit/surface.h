// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The host widget of a container, a window's client area or a panel's
// inside: it paints the drawn controls of its container, bottom to top, and
// finds the control under a point. As in the classic toolkit, the controls
// with a widget of their own (panels, text boxes, buttons) lie above every
// drawn control of their container, whatever the order they were made in.
// The outermost surface of a window also owns the window's pointer tracker.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/drawable.h"
#include "toolkit/focusservice.h"
#include "toolkit/registry.h"

class QMouseEvent;
class QTouchEvent;

namespace tk {

class Control;
class Drawable;
class Drawn;
class PointerTracker;
class Surface;

class Surface : public QWidget {
  // So that findChild<Surface*> and qobject_cast<Surface*> tell a surface
  // from any other widget.
  Q_OBJECT

 public:
  explicit Surface(QWidget* parent = nullptr);
  ~Surface() override;

  // The controls a control registers itself with when it is made, in the
  // order they were made, the first at the bottom.
  Registry& registry() { return registry_; }
  const Registry& registry() const { return registry_; }
  std::vector<Control*> controls() const { return registry_.controls(); }
  std::vector<Drawable*> drawnControls() const { return registry_.drawn(); }

  // The outermost surface of the window.
  Surface* root();
  // Makes the window's pointer tracker, which follows presses, releases,
  // taps and the pointer's shape over every surface of the window from then
  // on; the window asks for it as it is built. None until then.
  void trackPointer();
  PointerTracker* pointer() const;
  // The window's keyboard focus among its drawn controls, which the window
  // gives its outermost surface when it has one; none until then.
  void setFocusService(std::unique_ptr<FocusService> focus);
  FocusService* focusService() const;
  // What the window says that is not drawn, kept by its outermost surface:
  // its announcer and its prelude (announcer.h); 0 until made.
  QAccessible::Id& announcerId() { return root()->announcer_; }
  QAccessible::Id& preludeId() { return root()->prelude_; }
  QAccessible::Id announcerId() const;
  QAccessible::Id preludeId() const;
  // Says the text as an announcement of the window, its focus left where
  // it is.
  void say(const QString& text);

  // News of a drawn control of this surface, passed on to the window's
  // services: it changed in a way that may move the focus, it goes, or
  // (an announced label) it showed or changed.
  void controlChanged();
  void controlGone(const Drawable* control);
  void announce(Drawn* label);

  // A click on the surface itself, where no control takes it.
  std::function<void()> onClick;
  // Whether such a click raises an event of the window; none: whether
  // onClick is set.
  std::function<bool()> answersClick;
  bool answersBareClick() const { return answersClick ? answersClick() : bool(onClick); }
  // Whether that click would go through now: the surface shows and
  // answers, and no modal window blocks its window.
  bool bareClickable() const;
  // Raises that click, if it would go through at this moment.
  void clickBare();

  Hit topmostAt(QPoint at);
  // What a finger at the point reaches: the control under it, or else the
  // nearest drawn control of the surface there whose touch target holds the
  // point (the later over the earlier where they are as near).
  Hit touchTargetAt(QPoint at);

  // Mouse events that Qt gave to a widget of the window (this surface, an
  // inner one or a panel's frame), followed by the window's pointer tracker.
  void pointerEvent(QWidget* receiver, QMouseEvent* event);
  void touchEvent(QWidget* receiver, QTouchEvent* event);

  // Marks a box for painting again. What is marked before the next paint is
  // kept as one rectangle, the bounding box of all the marks: Qt repaints it
  // once, clipped by one rectangle.
  void markDirty(const QRect& box);
  // Both boxes of a control that moved: where it was and where it is.
  void markDirty(const QRect& before, const QRect& after);

  // The surface fills what it repaints with its palette's window colour
  // before drawing, in the same painter: Qt then repaints nothing beneath
  // it, as a panel's inside over its frame.
  void setFilled(bool filled);

  // The window is laid out at the size it shows at: until its first paint,
  // drawn controls may start drawing themselves ahead of it.
  void drawAhead();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Registry registry_;
  QRect pending_;  // marked since the last paint
  bool painted_ = false;
  bool filled_ = false;
  Surface* root_ = nullptr;
  std::unique_ptr<PointerTracker> pointer_;  // outermost surface only
  std::unique_ptr<FocusService> focus_;      // outermost surface only
  QAccessible::Id announcer_ = 0;            // outermost surface only
  QAccessible::Id prelude_ = 0;              // outermost surface only
};

}  // namespace tk
