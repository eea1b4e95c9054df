// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which drawn control of a window has the keyboard focus, and what the keys
// do with it.
//
// The focus goes round the controls of the window's focus order: Tab and
// Shift+Tab to the next and the previous, an arrow key to the nearest one in
// its direction, text typed in one go to the control it names, else to the
// first whose name begins with it (as a list's type-ahead does), the focused
// one first; Space and Return on the focused control raise its Click by the
// same path as a click. A press of the mouse or a tap on a control of the order
// gives it the focus. When the focused control goes (hidden, or unloaded) the
// focus passes, once the event that made it go has been handled, to the first
// control of the order that can take it. A ring shows the focus while the
// keyboard is in use, and not after a click.
//
// Screen readers hear of each move of the focus. A label marked as announced
// (the question, the feedback a window gives) is said when it shows or
// changes, once the event is over: with the focus, when the focus moves at
// the same time (said before the focused control's name, as its label),
// otherwise as a notification of the window. As the window first gives the
// focus, and whenever it takes the keyboard again, the announced labels that
// show are said before the focused control: what the window asks comes
// before what answers it. Text typed that leaves the focus where it is says
// the focused control's name again; text that begins no control's name is
// told to the window, which may say so.

#include <QAccessible>
#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "toolkit/focusorder.h"
#include "toolkit/focusservice.h"
#include "toolkit/ring.h"

class QKeyEvent;

namespace tk {

class Drawable;
class Drawn;
class Surface;

class KeyboardFocus : public FocusService {
 public:
  // Room the ring takes round a control's box, in logical pixels.
  static constexpr int kRingMargin = ring::kMargin;

  explicit KeyboardFocus(Surface& root) : root_(&root) {}
  ~KeyboardFocus() override = default;
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The keyboard focus of the window the surface lies in; none where the
  // window has no focus order.
  static KeyboardFocus* of(const Surface& surface);

  // The window's controls that take the focus; the window's outermost
  // surface takes Qt's focus for them.
  void setOrder(FocusOrder order);
  bool hasOrder() const override { return !order_.empty(); }
  bool takesPart(const Drawn* control) const { return order_.contains(control); }

  Drawn* focused() const { return focused_; }
  // The control the ring is drawn round now; none while the ring is hidden.
  const Drawn* ringed() const { return ringed_; }

  bool keyPress(QKeyEvent* event) override;
  void tab(bool forward) override;
  void pressed(Drawable* control) override;
  void focusChanged() override;
  void controlChanged() override;
  void controlGone(const Drawable* control) override;
  void announce(Drawn* label) override;
  std::optional<QRect> ringOn(const Surface& surface) const override;

  // Whether the focused control is the last of the order as it stands (the
  // next Tab goes round to the first).
  bool onLast() const;
  // Shows the ring round the focused control, as a key of the keyboard does.
  void showRing();
  // Text typed in one go that begins no control's name.
  std::function<void(const QString& typed)> onNotFound;

 private:
  void settleLater();
  void settle();
  void moveTo(Drawn* control);
  static void forgetSpoken(Drawn& control);
  // Says the texts before the focused control's name, as its label.
  void sayBeforeFocused(const QStringList& texts);
  // The announced labels of the window that show now, but the focused one.
  QStringList shownAnnounced() const;
  void updateRing();
  void tellFocus();
  void typeAhead(const QString& text);
  void moveToward(int dx, int dy);
  void activate();

  Surface* root_;  // the window's outermost surface, which owns it
  FocusOrder order_;
  Drawn* focused_ = nullptr;
  Drawn* ringed_ = nullptr;
  bool ringWanted_ = false;  // the keyboard is in use
  bool settling_ = false;
  bool givenBefore_ = false;       // the window gave its focus once already
  std::vector<Drawn*> announced_;  // since the last settling
  QString typed_;
  QElapsedTimer typedAt_;
};

}  // namespace tk
