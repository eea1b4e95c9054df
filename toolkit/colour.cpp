// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace tk {

namespace {
// Converts a colour by its top bit: if set, the low byte selects a role in the application's
// palette, read at the time of the call; if clear, the low three bytes are the colour itself.
constexpr OleColour kSystemFlag = 0x80000000;

QPalette::ColorRole systemRole(OleColour index) {
  switch (index) {
    case 5:
      return QPalette::Base;
    case 8:
      return QPalette::Text;
    case 0x12:
      return QPalette::ButtonText;
    case 0x0F:
      return QPalette::Button;
    default:
      return QPalette::WindowText;
  }
}
}  // namespace

QColor toQColor(OleColour colour) {
  if (colour & kSystemFlag) {
    return QGuiApplication::palette().color(systemRole(colour & 0xFF));
  }
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

}  // namespace tk
