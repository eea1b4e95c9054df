// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record of one control as the program sees it: its design name, its
// geometry in twips as written, its visibility, and its link to the
// container it is registered with.

#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QWidget>

namespace tk {

class Container;
class Drawable;
class Surface;

// A box in twips, in the coordinates of the control's container.
struct Box {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// The record of one control as the program sees it. Geometry is kept exactly
// as written and placed from it in whole pixels: a control with a window of
// its own (text boxes, buttons, panels) moves its Qt widget; a control drawn
// by its container (labels, pictures, ellipses) only tells the container
// which part of it to paint again.
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }
  Container& container() const { return *container_; }
  // The container's host, which the control is registered with from the
  // moment it is made until it goes; none once the host has gone.
  Surface* surface() const;
  // The control's own Qt widget; none for a control drawn by its container.
  QWidget* widget() const { return widget_; }
  // The Qt object that carries the control's design name as objectName, so
  // that tests and GUI tools find it with findChild: its widget, or for a
  // drawn control a plain object held by its container's host.
  virtual QObject* object() const { return widget_; }
  // Where the control stands, in pixels of its container's host widget.
  QRect geometry() const {
    settle();
    return pixels_;
  }

  float Left() const { return box_.left; }
  float Top() const { return box_.top; }
  float Width() const {
    settle();
    return box_.width;
  }
  float Height() const {
    settle();
    return box_.height;
  }
  void setLeft(float twips);
  void setTop(float twips);
  void setWidth(float twips);
  void setHeight(float twips);

  bool Visible() const { return visible_; }
  void setVisible(bool visible);

  // The container inside this control, for a panel.
  virtual Surface* inside() const { return nullptr; }

  // Takes the control off its container at once: it is no longer drawn,
  // found under the pointer or shown to assistive technology, and its
  // widget goes. The object itself may then be freed later, once the event
  // that withdrew it (its own click, say) has been handled.
  virtual void withdraw();

 protected:
  // A control with a widget of its own.
  Control(Container& container, QWidget* widget, const QString& name, Box box, bool visible);
  // A control drawn by its container: what the container draws of it.
  Control(Container& container, Drawable* self, const QString& name, Box box, bool visible);

  // Size as measured by the control itself (auto-sized labels, unstretched images).
  void setMeasuredSize(float width, float height);
  // A control that measures itself may put that off while it is hidden:
  // its size is measured when next read, or when it shows.
  void measureLater() { unmeasured_ = true; }
  virtual void measure() {}
  // The size it measures now, in twips, for a control that puts measuring
  // off: it computes, keeping what it computed, and changes nothing else.
  virtual QSizeF measuredSize() const { return {box_.width, box_.height}; }
  void place();
  const Box& box() const {
    settle();
    return box_;
  }

  // A drawn control is told when its pixel box or its visibility changed.
  virtual void moved(const QRect& before) { (void)before; }
  virtual void visibilityChanged() {}

 private:
  // A measure put off is taken on the first read: the control is hidden,
  // so nothing is painted again; it is painted where it stands once shown.
  void settle() const {
    if (unmeasured_) {
      unmeasured_ = false;
      keepSize(measuredSize());
    }
  }
  void keepSize(QSizeF twips) const;
  void place(const QRect& pixels);
  void leaveContainer();
  void placeAcross();
  void placeDown();

  Container* container_;
  QPointer<QWidget> widget_;
  QPointer<Surface> surface_;
  QString name_;
  // The size and place, kept when a measure put off is taken by a read.
  mutable Box box_;
  mutable QRect pixels_;
  bool visible_;
  mutable bool unmeasured_ = false;
};

}  // namespace tk
