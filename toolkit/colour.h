// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns the designs' colours, plain or of the system, into Qt colours.

#include <QColor>
#include <cstdint>

namespace tk {

// A colour as the designs write it: &H00BBGGRR& (blue, green, red bytes), or
// &H800000nn& for the system colour nn.
using OleColour = std::uint32_t;

inline constexpr OleColour kSystemWindowBackground = 0x80000005;
inline constexpr OleColour kSystemWindowText = 0x80000008;
inline constexpr OleColour kSystemButtonText = 0x80000012;

constexpr OleColour rgb(int red, int green, int blue) {
  return OleColour(red & 0xFF) | OleColour(green & 0xFF) << 8 | OleColour(blue & 0xFF) << 16;
}

QColor toQColor(OleColour colour);

}  // namespace tk
