#include "toolkit/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tk {

namespace {
constexpr char kPictureProperty[] = "tk.picture";

QAccessibleInterface* pictureFactory(const QString&, QObject* object) {
  if (object && object->isWidgetType() && object->property(kPictureProperty).toBool()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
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

}  // namespace tk
