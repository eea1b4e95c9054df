// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include "toolkit/propertynotify.h"

namespace tk {

// Tells whether a native event is an X11 property change on the given window; the event type is
// compared first, as the casts hold only for xcb events.
bool isPropertyChange(const QByteArray& eventType, const void* message, WId window) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events sent by a client, so it is masked off.
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
  return property->window == xcb_window_t(window);
}

}  // namespace tk
