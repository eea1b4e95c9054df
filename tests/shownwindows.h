// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>

// The program's windows a user sees, found by their design names.
namespace shown {

inline QList<QWidget*> windowsNamed(QLatin1String name) {
  QList<QWidget*> found;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name && window->isVisible()) {
      found << window;
    }
  }
  return found;
}

}  // namespace shown
