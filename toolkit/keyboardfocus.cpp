// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/keyboardfocus.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "toolkit/announcer.h"
#include "toolkit/drawn.h"
#include "toolkit/surface.h"

namespace tk {

namespace {
// Letters typed further apart than this start a new search. A child types
// slowly: at least a second, whatever the desktop's interval for lists.
int typeAheadInterval() {
  return std::max(QApplication::keyboardInputInterval(), 1000);
}

}  // namespace

// No control is chosen here: settle, once queued, keeps the focused control if the new order still
// offers it and otherwise takes the first.
void KeyboardFocus::setOrder(FocusOrder order) {
  order_ = std::move(order);
  root_->setFocusPolicy(Qt::StrongFocus);
  root_->setFocus(Qt::OtherFocusReason);
  settleLater();
}

bool KeyboardFocus::keyPress(QKeyEvent* event) {
  if (order_.empty()) {
    return false;
  }
  // Enter on the number pad carries the keypad modifier, and would otherwise fail the test for no
  // modifier below.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (modifiers != Qt::NoModifier) {
        return false;
      }
      showRing();
      // A key held down clicks once; its repeats are still taken, so they go nowhere else.
      if (!event->isAutoRepeat()) {
        activate();
      }
      return true;
    case Qt::Key_Left:
      showRing();
      moveToward(-1, 0);
      return true;
    case Qt::Key_Right:
      showRing();
      moveToward(1, 0);
      return true;
    case Qt::Key_Up:
      showRing();
      moveToward(0, -1);
      return true;
    case Qt::Key_Down:
      showRing();
      moveToward(0, 1);
      return true;
    default:
      break;
  }
  const QString text = event->text();
  // Shift is let through, as capitals need it; with Control, Alt or Meta the key is left to
  // others.
  if (text.isEmpty() || !text.at(0).isPrint() ||
      (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    return false;
  }
  showRing();
  typeAhead(text);
  return true;
}

void KeyboardFocus::tab(bool forward) {
  showRing();
  const std::vector<Drawn*> controls = order_.active();
  if (controls.empty()) {
    return;
  }
  const auto at = std::find(controls.begin(), controls.end(), focused_);
  const auto count = std::ptrdiff_t(controls.size());
  std::ptrdiff_t next = forward ? 0 : count - 1;
  if (at != controls.end()) {
    const std::ptrdiff_t here = at - controls.begin();
    // Adding count keeps the remainder from going negative: of 3 controls, back from 0 gives (0 -
    // 1 + 3) % 3 = 2, and on from 2 gives 6 % 3 = 0.
    next = ((forward ? here + 1 : here - 1) + count) % count;
  }
  moveTo(controls[std::size_t(next)]);
}

void KeyboardFocus::pressed(Drawable* control) {
  // Cleared before moveTo, which updates the ring and would otherwise draw it round the pressed
  // control.
  ringWanted_ = false;
  const std::vector<Drawn*> controls = order_.active();
  const auto at = std::find_if(controls.begin(), controls.end(),
                               [control](const Drawn* c) { return c == control; });
  if (at != controls.end()) {
    moveTo(*at);
  }
  // Needed when moveTo was not called, or returned early because the control already had the
  // focus.
  updateRing();
}

// Qt tells of the surface's own focus after this: the control's comes after
// it. The window's first focus is told as it settles, with what it asks.
void KeyboardFocus::focusChanged() {
  updateRing();
  if (root_->hasFocus() && focused_) {
    sayBeforeFocused(shownAnnounced());
    QTimer::singleShot(0, root_, [this] { tellFocus(); });
  }
}

bool KeyboardFocus::onLast() const {
  const std::vector<Drawn*> controls = order_.active();
  return !controls.empty() && controls.back() == focused_;
}

KeyboardFocus* KeyboardFocus::of(const Surface& surface) {
  return dynamic_cast<KeyboardFocus*>(surface.focusService());
}

std::optional<QRect> KeyboardFocus::ringOn(const Surface& surface) const {
  if (!ringed_ || ringed_->surface() != &surface || ringed_->drawnOnTop()) {
    return std::nullopt;
  }
  return ringed_->geometry();
}

void KeyboardFocus::controlChanged() {
  if (!order_.empty()) {
    settleLater();
  }
  updateRing();
}

void KeyboardFocus::controlGone(const Drawable* control) {
  std::erase(announced_, control);
  if (ringed_ == control) {
    ringed_ = nullptr;
  }
  if (focused_ == control) {
    focused_ = nullptr;
    settleLater();
  }
}

void KeyboardFocus::announce(Drawn* label) {
  if (std::find(announced_.begin(), announced_.end(), label) == announced_.end()) {
    announced_.push_back(label);
  }
  settleLater();
}

// Waits for the event that changed the window to be over, so that a handler
// that hides, shows and unloads several controls moves the focus once, and
// never to a control it is about to take away.
void KeyboardFocus::settleLater() {
  if (settling_) {
    return;
  }
  // However many changes one event makes, a single settle is queued for them.
  settling_ = true;
  QTimer::singleShot(0, root_, [this] { settle(); });
}

// Once the event that changed the window has been handled: the focus on a
// control that can take it, and what the announced labels say now, said once.
void KeyboardFocus::settle() {
  settling_ = false;
  Drawn* before = focused_;
  const std::vector<Drawn*> controls = order_.active();
  if (!focused_ || std::find(controls.begin(), controls.end(), focused_) == controls.end()) {
    if (focused_) {
      forgetSpoken(*focused_);
    }
    focused_ = controls.empty() ? nullptr : controls.front();
    updateRing();
  }
  std::vector<Drawn*> said;
  QStringList texts;
  for (Drawn* label : announced_) {
    if (label->showing() && label != focused_ && !texts.contains(label->accessibleName())) {
      said.push_back(label);
      texts << label->accessibleName();
    }
  }
  announced_.clear();
  if (!focused_) {
    return;
  }
  if (focused_ != before) {
    // Said with the focus, before the control's name.
    // The first focus the window gives comes with everything it announces.
    sayBeforeFocused(givenBefore_ ? texts : shownAnnounced());
    givenBefore_ = true;
    tellFocus();
  } else if (!said.empty()) {
    root_->say(asSentences(texts));
  }
}

void KeyboardFocus::sayBeforeFocused(const QStringList& texts) {
  if (!focused_) {
    return;
  }
  if (texts.isEmpty()) {
    forgetSpoken(*focused_);
    return;
  }
  setPrelude(*root_, root_->preludeId(), asSentences(texts));
  focused_->setSpokenWith({root_->preludeId()});
  focused_->renewAccessible();
}

QStringList KeyboardFocus::shownAnnounced() const {
  QStringList texts;
  QList<Surface*> surfaces = root_->findChildren<Surface*>();
  surfaces.prepend(root_);
  for (const Surface* surface : surfaces) {
    for (Drawable* drawable : surface->drawnControls()) {
      auto* label = dynamic_cast<Drawn*>(drawable);
      if (label && label != focused_ && label->announcing() && label->showing() &&
          !texts.contains(label->accessibleName())) {
        texts << label->accessibleName();
      }
    }
  }
  return texts;
}

// A screen reader may keep what it read of an object's labels (Orca 48
// does, until the window's children change): a control whose labels change
// is given to it as a new object.
void KeyboardFocus::forgetSpoken(Drawn& control) {
  if (!control.spokenWith().empty()) {
    control.setSpokenWith({});
    control.renewAccessible();
  }
}

void KeyboardFocus::moveTo(Drawn* control) {
  if (control == focused_) {
    return;
  }
  if (focused_) {
    forgetSpoken(*focused_);
  }
  focused_ = control;
  updateRing();
  tellFocus();
}

void KeyboardFocus::showRing() {
  ringWanted_ = true;
  updateRing();
}

void KeyboardFocus::updateRing() {
  Drawn* wanted =
      ringWanted_ && focused_ && focused_->showing() && root_->hasFocus() && root_->isActiveWindow()
          ? focused_
          : nullptr;
  if (wanted == ringed_) {
    return;
  }
  if (ringed_) {
    ringed_->setRinged(false);
  }
  ringed_ = wanted;
  if (ringed_) {
    ringed_->setRinged(true);
  }
}

void KeyboardFocus::tellFocus() {
  if (!focused_ || !QAccessible::isActive() || !root_->hasFocus()) {
    return;
  }
  QAccessibleInterface* interface = focused_->accessible();
  if (!interface) {
    return;
  }
  QAccessibleEvent event(interface, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void KeyboardFocus::typeAhead(const QString& text) {
  if (typedAt_.isValid() && typedAt_.elapsed() <= typeAheadInterval()) {
    typed_ += text;
  } else {
    typed_ = text;
  }
  typedAt_.start();
  const std::vector<Drawn*> controls = order_.active();
  auto named = [this](const Drawn* control) {
    return control->accessibleName().compare(typed_, Qt::CaseInsensitive) == 0;
  };
  auto begins = [this](const Drawn* control) {
    return control->accessibleName().startsWith(typed_, Qt::CaseInsensitive);
  };
  // The control the whole text names ("1" goes to 1, not to the 13 that has
  // the focus), else the focused one if its name begins so, else the first
  // whose name begins so.
  auto found = std::find_if(controls.begin(), controls.end(), named);
  if (found == controls.end() && focused_ && begins(focused_)) {
    found = std::find(controls.begin(), controls.end(), focused_);
  }
  if (found == controls.end()) {
    found = std::find_if(controls.begin(), controls.end(), begins);
  }
  if (found == controls.end()) {
    if (onNotFound) {
      onNotFound(typed_);
    }
  } else if (*found == focused_) {
    // The focus stays where it is: its name is said again after the key. A
    // screen reader stops what it says at each key it echoes, so the move
    // made by the digit before may not have been heard ("2" took the focus
    // to "20", and the echo of "0" cut "20" short).
    root_->say(focused_->accessibleName());
  } else {
    moveTo(*found);
  }
}

// The nearest control whose centre lies that way, the distance across the
// way counting twice.
void KeyboardFocus::moveToward(int dx, int dy) {
  const std::vector<Drawn*> controls = order_.active();
  if (!focused_ || std::find(controls.begin(), controls.end(), focused_) == controls.end()) {
    if (!controls.empty()) {
      moveTo(controls.front());
    }
    return;
  }
  // Controls may lie on different surfaces, so centres are compared in the root's coordinates.
  auto centre = [this](const Drawn* control) {
    return control->surface()->mapTo(root_, control->geometry().center());
  };
  const QPoint from = centre(focused_);
  Drawn* best = nullptr;
  double bestScore = 0;
  for (Drawn* control : controls) {
    if (control == focused_) {
      continue;
    }
    const QPoint to = centre(control) - from;
    // One of dx and dy is 0 and the other 1 or -1. Going right, a centre 30 right and 10 up gives
    // along 30 and across 10.
    const double along = double(to.x()) * dx + double(to.y()) * dy;
    const double across = std::abs(double(to.x()) * dy - double(to.y()) * dx);
    if (along <= 0) {
      continue;
    }
    // Squared, the doubled distance across counts four times. 60 along and 10 across scores 4000,
    // and beats 40 along and 30 across at 5200, though that one is nearer in a straight line. On a
    // tie the earlier in the order stays.
    const double score = along * along + 4 * across * across;
    if (!best || score < bestScore) {
      best = control;
      bestScore = score;
    }
  }
  if (best) {
    moveTo(best);
  }
}

void KeyboardFocus::activate() {
  if (focused_ && focused_->showing()) {
    focused_->click();  // may unload it: nothing touches it after
  }
}

}  // namespace tk
