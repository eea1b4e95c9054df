// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A control without a window of its own, which its container paints, finds
// under the pointer and tells assistive technology about.

#include <QAccessible>
#include <QCursor>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/drawable.h"
#include "toolkit/lid.h"

class QPainter;

namespace tk {

// A control without a window of its own: its container paints it, in the
// order of the design (the later over the earlier), finds it under the
// pointer, shows its pointer and tells assistive technology about it. A
// write of its place, size, look or visibility only marks what it covered
// and what it covers now for painting again; the container paints the
// marked region once, at its next paint.
class Drawn : public Drawable, public Control {
 public:
  ~Drawn() override;

  const std::optional<QCursor>& pointer() const override { return pointer_; }

  // Shown, and its container too.
  bool showing() const;

  QRect drawnBox() const override { return geometry(); }
  bool drawnVisible() const override { return Visible(); }
  bool drawnShowing() const override { return showing(); }
  QWidget* drawnHost() const override;
  bool drawnOnTop() const override { return lid_ != nullptr; }

  // What assistive technology sees of it.
  virtual QAccessible::Role accessibleRole() const = 0;
  virtual QString accessibleName() const = 0;
  // The interface assistive technology knows it by, once it has one; the
  // control owns it from then on.
  QAccessible::Id accessibleId() const { return accessibleId_; }
  void adoptAccessible(QAccessibleInterface* interface);
  // Its interface, made on the first call by what the accessibility of the
  // program installed; none before that is installed.
  QAccessibleInterface* accessible();
  // Lets the interface go: the next call makes a new one, an object of
  // which a screen reader has kept nothing.
  void renewAccessible();
  using AccessibleMaker = QAccessibleInterface* (*)(Drawn& control);
  static void setAccessibleMaker(AccessibleMaker maker);

  std::function<void()> onClick;
  // Whether its Click does something now, where that depends on the state of
  // the window (the feedback label answers only once the exercise is
  // solved); none: whenever it has an onClick.
  std::function<bool()> answering;
  // Raises its Click event, if a click may raise it at this moment: the one
  // door of its Click, through which every way in passes.
  void click() override;
  // Whether a click on it raises its Click event, the window's state aside.
  bool answersClick() const { return onClick && takesClicks() && (!answering || answering()); }
  bool drawnAnswers() const override { return answersClick(); }
  // Whether a click raised now would go through: it shows and answers, and
  // no modal window blocks its window.
  bool clickable() const;
  // Raises its Click through click() once the caller has returned, as
  // assistive technology's press action does: the call answers at once,
  // whatever the handler opens.
  void clickLater();

  // Whether the keyboard focus ring is drawn round it.
  bool ringed() const { return ringed_; }
  bool drawnRinged() const override { return ringed_; }
  void setRinged(bool ringed);
  // What the window announced as it took the focus: the announced labels,
  // which a screen reader is given as its labels and says before its name.
  const std::vector<QAccessible::Id>& spokenWith() const { return spokenWith_; }
  void setSpokenWith(std::vector<QAccessible::Id> labels) { spokenWith_ = std::move(labels); }
  // Whether it is a label that announces itself as it shows or changes.
  bool announcing() const { return announced_; }

  // Brings it in front of every other drawn control of its container: it is
  // painted over them and takes the clicks where they overlap.
  void ZOrder();

  QObject* object() const override { return handle_; }

  void withdraw() override;

 protected:
  Drawn(Container& container, const QString& name, Box box, bool visible);
  void setPointer(std::optional<QCursor> pointer) { pointer_ = std::move(pointer); }
  // Lays it above every other control of its container, panels and text
  // boxes included, for good.
  void liftAboveWidgets();
  // Marks the whole box for painting again (a change of its look).
  void repaint();
  void notify(QAccessible::Event event);
  // A label that announces itself tells the window's keyboard focus when it
  // shows or changes.
  void setAnnounced(bool announced) { announced_ = announced; }
  void announceChange();
  // Lets go of everything it holds in its container.
  void release();

  void moved(const QRect& before) override;
  void visibilityChanged() override;

 private:
  // Its box and, while the ring is drawn round it, the ring's.
  QRect paintedBox(const QRect& box) const;

  std::optional<QCursor> pointer_;
  QAccessible::Id accessibleId_ = 0;
  std::vector<QAccessible::Id> spokenWith_;
  bool ringed_ = false;
  bool announced_ = false;
  QPointer<QObject> handle_;
  QPointer<Lid> lid_;  // only for a control above the widgets
};

}  // namespace tk
