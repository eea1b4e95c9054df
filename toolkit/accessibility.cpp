#include "toolkit/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tk {

namespace {
constexpr char kPictureProperty[] = "tk.picture";
constexpr char kWindowProperty[] = "tk.window";

QAccessibleInterface* pictureFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  if (widget->property(kPictureProperty).toBool()) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  if (widget->property(kWindowProperty).toBool()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}
}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(pictureFactory);
    return true;
  }();
  (void)installed;
}

void markAsPicture(QWidget* widget) {
  widget->setProperty(kPictureProperty, true);
}

void markAsWindow(QWidget* widget) {
  widget->setProperty(kWindowProperty, true);
}

}  // namespace tk
