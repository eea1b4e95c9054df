// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values the options dialog admits for each setting, both ends included:
// its checks and its messages read them from here.
struct SettingRange {
  int lowest;
  int highest;

  bool admits(double value) const { return !(value < lowest) && !(value > highest); }
};

namespace limits {
inline constexpr SettingRange kVel{10, 900};     // the speed of the thoughts
inline constexpr SettingRange kNmax{2, 99};      // the number of thoughts
inline constexpr SettingRange kMaxTab{0, 1000};  // the highest table
}  // namespace limits
