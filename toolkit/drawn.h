#pragma once

#include <QAccessible>
#include <QCursor>
#include <functional>
#include <optional>

#include "toolkit/control.h"

class QPainter;

namespace tk {

// A control without a window of its own: its container paints it, in the
// order of the design (the later over the earlier), finds it under the
// pointer, shows its pointer and tells assistive technology about it. A
// write of its place, size, look or visibility only marks what it covered
// and what it covers now for painting again; the container paints the
// marked region once, at its next paint.
class Drawn : public Control {
 public:
  ~Drawn() override;

  // Paints the control into its box (geometry()) of the container's host.
  virtual void paint(QPainter& painter) const = 0;
  // Called when the window has been laid out for showing and is not painted
  // yet: a control that is slow to draw may start drawing itself now.
  virtual void drawAhead() {}
  // Whether a click on it is its own; otherwise it lets the click through.
  virtual bool takesClicks() const { return true; }
  // The pointer shown over it; none: its container's.
  const std::optional<QCursor>& pointer() const { return pointer_; }

  // Shown, and its container too.
  bool showing() const;
  // The widget that paints it: its container's host, or a layer above the
  // host's child widgets.
  QWidget* painter() const { return painter_; }
  Surface* surface() const { return surface_; }

  // What assistive technology sees of it.
  virtual QAccessible::Role accessibleRole() const = 0;
  virtual QString accessibleName() const = 0;
  QAccessibleInterface* accessible();

  std::function<void()> onClick;
  void click();

  // Brings it in front of every other drawn control of its container: it is
  // painted over them and takes the clicks where they overlap.
  void ZOrder();

  QObject* object() const override { return handle_; }

 protected:
  Drawn(Container& container, const QString& name, Box box, bool visible);
  // Registers the control with its container once it is fully made.
  void addToContainer();
  void setPointer(std::optional<QCursor> pointer) { pointer_ = std::move(pointer); }
  // Marks the whole box for painting again (a change of its look).
  void repaint();
  void notify(QAccessible::Event event);

  void moved(const QRect& before) override;
  void visibilityChanged() override;

 private:
  QPointer<Surface> surface_;
  QWidget* painter_ = nullptr;
  std::optional<QCursor> pointer_;
  QAccessible::Id accessibleId_ = 0;
  QPointer<QObject> handle_;
};

}  // namespace tk
