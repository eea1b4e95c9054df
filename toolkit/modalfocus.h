// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hands the keyboard that the window system gives a window blocked by a modal window on to the
// modal window.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tk {

// Under X11 a click on a window that a modal window blocks may give that
// window the input focus: kwin, as the window manager of XWayland, does so,
// and then leaves unanswered the activation of the modal window that Qt
// asks for (_NET_ACTIVE_WINDOW) as it sees the blocked window focused. Qt
// does not activate a blocked window, so returnToModal() is never called,
// and every key typed next reaches the blocked window, which drops it. This
// filter sees the focus arrive, before Qt reads the event, and moves it to
// the modal window itself, as an application may among its own windows
// while it holds the focus; the window manager then takes the modal window
// for the active one. Elsewhere no such event comes, and it does nothing.
class ModalFocus : public QAbstractNativeEventFilter {
 public:
  // give hands the focus to a window; tests watch what it is given.
  explicit ModalFocus(QWidget* window, std::function<void(WId)> give = {});
  ~ModalFocus() override;
  ModalFocus(const ModalFocus&) = delete;
  ModalFocus& operator=(const ModalFocus&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  std::function<void(WId)> give_;
};

}  // namespace tk
