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
// drawn ones itself. A drawn control made after a control with a widget of
// its own must show above that widget, as it did when every control had a
// window: such controls are painted by a layer, a widget that covers the
// host, lets the pointer through and stands above the widgets made before.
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

  static Surface* of(const Container& container);

  // Controls in the order they were made, the first at the bottom. Returns
  // the widget that paints a drawn control.
  QWidget* addControl(Control* control, bool drawn);
  void removeControl(Control* control);
  // Moves a drawn control after every other control painted by the same
  // widget; false if it stood there already.
  bool bringToFront(Control* control);
  const std::vector<Control*>& controls() const { return controls_; }
  std::vector<Drawn*> drawnControls() const;
  bool isLayer(const QWidget* widget) const;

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

  // Marks a box for painting again by the widget that paints it. What is
  // marked before the next paint is kept as one rectangle, the bounding box
  // of all the marks: Qt repaints it once, clipped by one rectangle.
  void markDirty(QWidget* painter, const QRect& box);
  // Both boxes of a control that moved: where it was and where it is.
  void markDirty(QWidget* painter, const QRect& before, const QRect& after);

  void paintLayer(QPainter& painter, const QWidget* layer, const QRegion& region);

  // The window is laid out at the size it shows at: until its first paint,
  // drawn controls may start drawing themselves ahead of it.
  void drawAhead();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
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
  QRect& pendingOf(const QWidget* painter);

  std::vector<Control*> controls_;
  std::vector<QWidget*> painters_;  // of each control in controls_; null for widgets
  std::vector<QWidget*> layers_;
  std::vector<QRect> pending_{QRect()};  // marked since the last paint: this, then each layer
  bool widgetOnTop_ = false;  // a control with a widget was made after the last drawn one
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
