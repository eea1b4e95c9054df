#include "toolkit/messagebox.h"

#include <QDialogButtonBox>
#include <QMessageBox>

namespace tk {

void messageBox(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  // Screen readers name every object they meet, the row of buttons too.
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
    buttons->setAccessibleName(QStringLiteral("Pulsanti"));
  }
  box.exec();
}

}  // namespace tk
