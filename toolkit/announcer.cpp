// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/announcer.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

#include "toolkit/childlessaccessible.h"
#include "toolkit/surface.h"

namespace tk {

namespace {
// A notification whose name is the last announcement, a child of the
// window's outermost surface.
class AnnouncerAccessible : public ChildlessAccessible {
 public:
  explicit AnnouncerAccessible(Surface* root) : root_(root) {}

  bool isValid() const override { return root_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return root_ ? root_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(root_.data());
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? said_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    state.offscreen = true;
    return state;
  }

  void say(const QString& text) { said_ = text; }

 private:
  QPointer<Surface> root_;
  QString said_;
};

}  // namespace

void announce(Surface& root, QAccessible::Id& announcer, const QString& text) {
  if (!QAccessible::isActive()) {
    return;
  }
  if (announcer == 0) {
    announcer = QAccessible::registerAccessibleInterface(new AnnouncerAccessible(&root));
  }
  auto* notification =
      static_cast<AnnouncerAccessible*>(QAccessible::accessibleInterface(announcer));
  notification->say(text);
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace tk
