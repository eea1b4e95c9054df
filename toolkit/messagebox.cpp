#include "toolkit/messagebox.h"

#include <QMessageBox>

namespace tk {

void messageBox(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace tk
