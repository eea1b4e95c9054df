// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/activation.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/clickgate.h"

namespace tk {

namespace {
// How long a window system may take to grant an activation before the modal
// window is shown anew: a new window is given the keyboard where a request is
// not granted (a Wayland compositor without the activation protocol, or one
// that grants it only for the serial of a press still held).
constexpr int kGrantMilliseconds = 300;

QLoggingCategory::CategoryFilter otherFilter = nullptr;

// While a window is activated: Qt's Wayland plugin warns on standard error
// where the compositor offers no activation protocol, for each request.
void withoutWaylandWarnings(QLoggingCategory* category) {
  if (otherFilter) {
    otherFilter(category);
  }
  if (qstrcmp(category->categoryName(), "qt.qpa.wayland") == 0) {
    category->setEnabled(QtWarningMsg, false);
  }
}

// Shown again, as a new window, which the window system maps where it puts
// new windows and makes the active one.
void showAnew(QWidget* window) {
  window->hide();
  window->show();
}
}  // namespace

QWidget* blockingModal(const QWidget* window) {
  return blockedByModal(window) ? QApplication::activeModalWidget() : nullptr;
}

void activate(QWidget* window) {
  if (window->isMinimized()) {
    window->showNormal();
  }
  window->raise();
  otherFilter = QLoggingCategory::installFilter(withoutWaylandWarnings);
  window->activateWindow();
  QLoggingCategory::installFilter(otherFilter);
  otherFilter = nullptr;
}

void returnToModal(QWidget* activated) {
  QWidget* window = activated->window();
  if (!blockingModal(window)) {
    return;
  }
  // After the activation in progress is complete: the modal window's is then
  // a new one, which the window system does not take for the same.
  QMetaObject::invokeMethod(
      window,
      [window] {
        QPointer<QWidget> modal = blockingModal(window);
        if (!window->isActiveWindow() || !modal) {
          return;
        }
        activate(modal);
        QTimer::singleShot(kGrantMilliseconds, window, [window, modal] {
          if (modal && !modal->isActiveWindow() && window->isActiveWindow() &&
              blockingModal(window) == modal) {
            showAnew(modal);
          }
        });
      },
      Qt::QueuedConnection);
}

}  // namespace tk
