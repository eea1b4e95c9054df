#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tk {

class Container;

// A box in twips, in the coordinates of the control's container.
struct Box {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// The record of one control as the program sees it. Geometry is kept exactly
// as written; the Qt widget is placed from it in whole pixels.
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }
  Container& container() const { return *container_; }
  QWidget* widget() const { return widget_; }

  float Left() const { return box_.left; }
  float Top() const { return box_.top; }
  float Width() const { return box_.width; }
  float Height() const { return box_.height; }
  void setLeft(float twips);
  void setTop(float twips);
  void setWidth(float twips);
  void setHeight(float twips);

  bool Visible() const { return visible_; }
  void setVisible(bool visible);

 protected:
  Control(Container& container, QWidget* widget, const QString& name, Box box, bool visible);

  // Size as measured by the control itself (auto-sized labels, unstretched images).
  void setMeasuredSize(float width, float height);
  void place();
  const Box& box() const { return box_; }

 private:
  Container* container_;
  QPointer<QWidget> widget_;
  QString name_;
  Box box_;
  bool visible_;
};

}  // namespace tk
