// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/process.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

// How long the end may wait for the accessibility bus, at the most.
constexpr int kAccessibilityBusWaitMs = 250;

// What the program answers to assistive technology leaves through the
// accessibility bus's own thread, and a press action that ends the program
// answers just before the end: without this, the answer could be lost with
// the process and the caller be told that nothing replied. A round trip to
// the bus leaves after everything sent before it, so once it is back those
// answers are out.
void letAccessibilityAnswersOut() {
  if (!QAccessible::isActive()) {
    return;
  }
  // Qt's own name for its connection to the accessibility bus.
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) {
    return;
  }
  bus.call(QDBusMessage::createMethodCall(
               QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
               QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
           QDBus::Block, kAccessibilityBusWaitMs);
}

}  // namespace

namespace tk {

void endProcess(int status) {
  letAccessibilityAnswersOut();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace tk
