#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QMouseEvent;

namespace tk {

class Container;
class Control;
class Drawn;

// The host widget of a container: a window's client area or a panel's
// inside. It holds its controls in the order of the design and paints the
// drawn ones itself, bottom to top. As in the classic toolkit, the controls
// with a widget of their own (panels, text boxes, buttons) lie above every
// drawn control of their container, whatever the order they were made in.
//
// The pointer is handled by the window's outermost surface: a press goes to
// the topmost shown control under it that takes clicks, whichever widget
// Qt gave the press to. A click is the left button going down on a control
// and coming back up on it while it is still shown; the release counts when
// it is over the control, or when the pointer has moved less than the drag
// distance since the press (a thought may slide from under a hand that stays
// still). The second press of a double-click is no click. A click is the
// control's own: it never also reaches the container or the window.
class Surface : public QWidget {
 public:
  explicit Surface(QWidget* parent = nullptr);
  ~Surface() override;

  // Controls in the order they were made, the first at the bottom.
  void addControl(Control* control);
  void addControl(Drawn* control);
  void removeControl(Control* control);
  std::vector<Control*> controls() const;
  std::vector<Drawn*> drawnControls() const;

  // The outermost surface of the window, which follows the pointer.
  Surface* root();

  // A click on the surface itself, where no control takes it.
  std::function<void()> onClick;

  // What is under a point of this surface.
  struct Hit {
    Drawn* control = nullptr;   // a drawn control that takes clicks
    QWidget* widget = nullptr;  // else a control's own widget
    Surface* bare = nullptr;    // else the surface itself
  };
  Hit topmostAt(QPoint at);

  // Mouse events that Qt gave to a widget of the window (this surface, an
  // inner one or a panel's frame), handled by the outermost surface.
  void pointerEvent(QWidget* receiver, QMouseEvent* event);

  // A left click handed straight to a drawn control, wherever it stands in
  // the stacking, the way Qt hands a click to a widget named by the caller:
  // it counts only while the control is shown.
  void sendClick(Drawn* control);

  // Marks a box for painting again. What is marked before the next paint is
  // kept as one rectangle, the bounding box of all the marks: Qt repaints it
  // once, clipped by one rectangle.
  void markDirty(const QRect& box);
  // Both boxes of a control that moved: where it was and where it is.
  void markDirty(const QRect& before, const QRect& after);

  // The window is laid out at the size it shows at: until its first paint,
  // drawn controls may start drawing themselves ahead of it.
  void drawAhead();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void showPointer(QWidget* receiver, const Hit& hit);
  // A control that moved under a pointer standing still shows its pointer
  // once it is painted there.
  void refreshPointer();
  void press(const Hit& hit, Qt::MouseButton button, QPointF global);
  void release(QPoint at, Qt::MouseButton button, QPointF global);
  void forget(Drawn* control);

  // One control as the surface holds it: a drawn one, or one with a widget.
  struct Entry {
    Control* control;
    Drawn* drawn;
    QWidget* widget;
  };
  std::vector<Entry> entries_;
  QRect pending_;  // marked since the last paint
  bool painted_ = false;
  Surface* root_ = nullptr;

  // Where the pointer was last seen (outermost surface only).
  QPointer<QWidget> hoverReceiver_;
  QPoint hoverAt_;
  // The press being followed (outermost surface only).
  Drawn* pressed_ = nullptr;
  bool pressedBare_ = false;
  QPointF pressedAt_;
};

}  // namespace tk
