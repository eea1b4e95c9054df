// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/clickgate.h"

#include <QApplication>
#include <QWidget>

namespace tk {

namespace {
bool within(const QWidget* widget, const QWidget* ancestor) {
  for (const QWidget* at = widget; at; at = at->parentWidget()) {
    if (at == ancestor) {
      return true;
    }
  }
  return false;
}
}  // namespace

bool blockedByModal(const QWidget* widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!widget || !modal || !modal->isVisible()) {
    return false;
  }
  const QWidget* window = widget->window();
  // The modal window itself, and a window it opened (its message box is the
  // modal one then, and blocks it in turn).
  if (within(window, modal)) {
    return false;
  }
  // A window-modal one blocks the windows it was opened from; without a
  // parent it blocks every window, as an application-modal one does.
  if (modal->windowModality() == Qt::WindowModal && modal->parentWidget()) {
    return within(modal->parentWidget(), window);
  }
  return true;
}

bool clickAllowed(const QWidget* widget, bool showingAndAnswering) {
  return widget && showingAndAnswering && !blockedByModal(widget);
}

}  // namespace tk
