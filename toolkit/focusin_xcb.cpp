// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

#include "toolkit/focusin.h"

namespace tk {

bool isFocusIn(const QByteArray& eventType, const void* message, WId window) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_FOCUS_IN) {
    return false;
  }
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  const bool given =
      focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
  const bool toTheWindow = focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR ||
                           focus->detail == XCB_NOTIFY_DETAIL_VIRTUAL ||
                           focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR ||
                           focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
  return given && toTheWindow && focus->event == xcb_window_t(window);
}

void giveFocus(WId window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  // Asked while this application holds the focus, for one of its own
  // windows. The FocusIn that tells so carries no time, and a window manager
  // may have given the focus at the current time (kwin does): a request
  // with the time of the user's last input could come out earlier than that
  // change, and the X server would ignore it. A window that is not shown
  // any more cannot take the focus: the error is read here, so that it does
  // not reach the toolkit's log.
  const xcb_void_cookie_t request = xcb_set_input_focus_checked(
      connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window), XCB_CURRENT_TIME);
  std::free(xcb_request_check(connection, request));
}

}  // namespace tk
