// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessibility.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "toolkit/childlessaccessible.h"
#include "toolkit/container.h"
#include "toolkit/drawn.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/lid.h"
#include "toolkit/surface.h"

namespace tk {

namespace {
// Presents the toolkit's windows, surfaces and drawn controls to assistive software as one Qt
// accessibility tree. The factory registered with Qt serves surfaces first, then widgets that
// carry this property, and leaves other objects to Qt. Drawn controls have no QObject, so
// drawnAccessible() makes their interfaces on first request and finds them again by an id kept in
// the control. A surface joins its widgets, drawn controls and announcer into one child list,
// whose order childCount(), child() and indexOfChild() must agree on. Press actions are put off to
// the event loop.
constexpr char kWindowProperty[] = "tk.window";

// The controls a surface draws, bottom to top.
std::vector<Drawn*> drawnOf(const Surface* surface) {
  std::vector<Drawn*> drawn;
  for (const Registry::Entry& entry : surface->registry().entries()) {
    // An entry counts only if it is marked as drawn and its control really is a Drawn; the order
    // of the registry is kept.
    if (auto* control = entry.drawn ? dynamic_cast<Drawn*>(entry.control) : nullptr) {
      drawn.push_back(control);
    }
  }
  return drawn;
}

// A click on a window's bare surface, raised once the caller has returned:
// the press action answers before the handler runs, which may open a modal
// window. The gate is applied when it runs.
void clickBareLater(Surface* surface) {
  QTimer::singleShot(0, surface, [surface] { surface->clickBare(); });
}

// A container's host: its widgets' children first, then the controls it draws,
// bottom to top. A window's surface that answers a click offers the press
// action; while one of the window's drawn controls has the keyboard focus,
// that control is the focused object, not the surface.
class SurfaceAccessible : public QAccessibleWidget {
 public:
  explicit SurfaceAccessible(Surface* surface) : QAccessibleWidget(surface) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (focused()) {
      state.focused = false;
    }
    return state;
  }

  QAccessibleInterface* focusChild() const override {
    if (Drawn* focused = this->focused()) {
      Surface* host = focused->surface();
      if (host && (host == surface() || surface()->isAncestorOf(host))) {
        return drawnAccessible(*focused);
      }
    }
    return QAccessibleWidget::focusChild();
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (surface()->bareClickable()) {
      names.prepend(pressAction());
    }
    return names;
  }

  void doAction(const QString& name) override {
    if (name == pressAction() && surface()->bareClickable()) {
      clickBareLater(surface());
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  int childCount() const override {
    return int(childWidgets().size() + drawnOf(surface()).size() + unseen().size());
  }

  QAccessibleInterface* child(int index) const override {
    if (index < 0) {
      return nullptr;
    }
    const QList<QWidget*> widgets = childWidgets();
    if (index < widgets.size()) {
      return QAccessible::queryAccessibleInterface(widgets.at(index));
    }
    const std::vector<Drawn*> drawn = drawnOf(surface());
    const auto at = std::size_t(index - widgets.size());
    if (at < drawn.size()) {
      return drawnAccessible(*drawn[at]);
    }
    const std::vector<QAccessibleInterface*> unseen = this->unseen();
    return at - drawn.size() < unseen.size() ? unseen[at - drawn.size()] : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) {
      return -1;
    }
    const QList<QWidget*> widgets = childWidgets();
    if (child->object()) {
      return int(widgets.indexOf(qobject_cast<QWidget*>(child->object())));
    }
    const std::vector<Drawn*> drawn = drawnOf(surface());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawnAccessible(*drawn[i]) == child) {
        return int(widgets.size() + qsizetype(i));
      }
    }
    const std::vector<QAccessibleInterface*> unseen = this->unseen();
    const auto found = std::find(unseen.begin(), unseen.end(), child);
    if (found != unseen.end()) {
      return int(widgets.size() + qsizetype(drawn.size()) + (found - unseen.begin()));
    }
    return -1;
  }

  // The child widgets lie above the drawn controls, but for those laid above them.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = surface()->mapFromGlobal(QPoint(x, y));
    const std::vector<Drawn*> drawn = drawnOf(surface());
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      if ((*it)->drawnOnTop() && (*it)->drawnAnswers() && (*it)->Visible() &&
          (*it)->geometry().contains(at)) {
        return drawnAccessible(**it);
      }
    }
    const QList<QWidget*> widgets = childWidgets();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
      if (!(*it)->isHidden() && (*it)->geometry().contains(at)) {
        return QAccessible::queryAccessibleInterface(*it);
      }
    }
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      if ((*it)->Visible() && (*it)->geometry().contains(at)) {
        return drawnAccessible(**it);
      }
    }
    return nullptr;
  }

 private:
  Surface* surface() const { return static_cast<Surface*>(widget()); }
  // The window's focused drawn control; none.
  Drawn* focused() const {
    const KeyboardFocus* keys = KeyboardFocus::of(*surface());
    return keys ? keys->focused() : nullptr;
  }
  // What a window says that is not drawn, the last children of its
  // outermost surface: its announcer and its prelude, once made.
  std::vector<QAccessibleInterface*> unseen() const {
    std::vector<QAccessibleInterface*> found;
    if (surface()->root() != surface()) {
      return found;
    }
    for (const QAccessible::Id id : {surface()->announcerId(), surface()->preludeId()}) {
      if (QAccessibleInterface* interface = id ? QAccessible::accessibleInterface(id) : nullptr) {
        found.push_back(interface);
      }
    }
    return found;
  }

  // The widgets of the controls; a lid is the drawn control it shows.
  QList<QWidget*> childWidgets() const {
    QList<QWidget*> widgets;
    for (QObject* object : surface()->children()) {
      auto* w = qobject_cast<QWidget*>(object);
      // Windows and menus are no part of the surface's content, and a lid's control is already
      // among the drawn ones, so listing the lid would announce it twice.
      if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && !dynamic_cast<Lid*>(w)) {
        widgets << w;
      }
    }
    return widgets;
  }
};

// A drawn control: a text or a graphic of its container, with no object of
// its own. One that answers a click offers the press action, which raises
// its Click by the path of a click once the call has been answered.
class DrawnAccessible : public ChildlessAccessible, public QAccessibleActionInterface {
 public:
  explicit DrawnAccessible(Drawn* control) : control_(control) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && control_->clickable()) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  QStringList actionNames() const override {
    return control_->clickable() ? QStringList{pressAction()} : QStringList{};
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && control_->clickable()) {
      control_->clickLater();
    }
  }

  bool isValid() const override { return control_->surface() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    Surface* surface = control_->surface();
    return surface ? surface->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(control_->surface());
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? control_->accessibleName() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    if (match & QAccessible::Label) {
      // The ids may outlive their interfaces, so one that no longer resolves is passed over.
      for (const QAccessible::Id id : control_->spokenWith()) {
        if (QAccessibleInterface* label = QAccessible::accessibleInterface(id)) {
          found.append({label, QAccessible::Label});
        }
      }
    }
    return found;
  }

  QRect rect() const override {
    Surface* surface = control_->surface();
    if (!surface) {
      return {};
    }
    const QRect box = control_->geometry();
    // The geometry is relative to the surface, while assistive software expects screen
    // coordinates; only the corner needs converting.
    return QRect(surface->mapToGlobal(box.topLeft()), box.size());
  }

  // One that answers a click, in some state of its window, is a push button
  // for screen readers: a text or a picture to press.
  QAccessible::Role role() const override {
    return control_->onClick && control_->takesClicks() ? QAccessible::Button
                                                        : control_->accessibleRole();
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!control_->showing()) {
      state.invisible = true;
      state.offscreen = true;
    }
    // One that answers a click in some state of the window, but not now
    // (a modal window blocks it, or the window's state makes it answer
    // nothing), says it cannot be used.
    if (control_->onClick && control_->takesClicks() && !control_->clickable()) {
      state.disabled = true;
    }
    if (Surface* surface = control_->surface()) {
      const KeyboardFocus* keys = KeyboardFocus::of(*surface);
      if (keys && keys->takesPart(control_)) {
        state.focusable = true;
        state.focused = keys->focused() == control_ && surface->root()->hasFocus();
      }
    }
    return state;
  }

 private:
  // Not owned and used without a null check, so the control has to outlive this interface.
  Drawn* control_;
};

// A top-level window: a window that answers a click on its inside offers the
// press action, a click on it.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (client() && client()->bareClickable()) {
      names.prepend(pressAction());
    }
    return names;
  }

  void doAction(const QString& name) override {
    if (name == pressAction() && client() && client()->bareClickable()) {
      clickBareLater(client());
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  Surface* client() const {
    // Only direct children are searched, so a surface nested deeper is not mistaken for the
    // window's inside. The result may be null, which the callers check.
    return widget()->findChild<Surface*>(QString(), Qt::FindDirectChildrenOnly);
  }
};

QAccessibleInterface* toolkitFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  if (auto* surface = dynamic_cast<Surface*>(widget)) {
    return new SurfaceAccessible(surface);
  }
  if (widget->property(kWindowProperty).toBool()) {
    return new WindowAccessible(widget);
  }
  // A panel's frame, round its inside: a pane that a screen reader passes
  // over when it has no name.
  if (qobject_cast<QFrame*>(widget) &&
      widget->findChild<Surface*>(QString(), Qt::FindDirectChildrenOnly)) {
    return new QAccessibleWidget(widget, QAccessible::Pane);
  }
  return nullptr;
}
}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(toolkitFactory);
    Drawn::setAccessibleMaker(&drawnAccessible);
    return true;
  }();
  (void)installed;
}

void markAsWindow(QWidget* widget) {
  // To be set before the widget's interface is first requested, since Qt keeps the interface it
  // made then.
  widget->setProperty(kWindowProperty, true);
}

QAccessibleInterface* accessibleOf(Control& control) {
  if (QWidget* widget = control.widget()) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  Surface* surface = control.surface();
  if (!surface) {
    return nullptr;
  }
  auto* drawn = dynamic_cast<Drawn*>(&control);
  if (!drawn) {
    return nullptr;
  }
  QAccessibleInterface* container = QAccessible::queryAccessibleInterface(surface);
  // Going through the container's index returns a drawn control only if its surface really lists
  // it; otherwise the result is null.
  const int index = container ? container->indexOfChild(drawnAccessible(*drawn)) : -1;
  return index < 0 ? nullptr : container->child(index);
}

QAccessibleInterface* drawnAccessible(Drawn& control) {
  // An id of 0 means none has been made yet. adoptAccessible() must leave another id behind, or
  // each call would create a further interface.
  if (control.accessibleId() == 0) {
    control.adoptAccessible(new DrawnAccessible(&control));
  }
  return QAccessible::accessibleInterface(control.accessibleId());
}

}  // namespace tk
