// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/settingvalue.h"

#include <cmath>
#include <limits>

#include "options/numerictext.h"

double SettingValue::toDouble() const {
  if (const auto* number = std::get_if<std::int16_t>(&value_)) {
    return *number;
  }
  return readNumericText(std::get<QString>(value_)).value_or(0.0);
}

std::int32_t SettingValue::toInt() const {
  // A typed 1e999 reads as infinity, which the bounds bring to 2147483647.
  return roundHalfEven(toDouble(), std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
}

QString SettingValue::toText() const {
  if (const auto* number = std::get_if<std::int16_t>(&value_)) {
    return QString::number(*number);
  }
  return std::get<QString>(value_);
}
