// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <variant>

#include "common/wholenumber.h"

// A setting as the options keep it: a whole number, or the text the user
// typed, which is read as a number wherever the game computes with it.
class SettingValue {
 public:
  SettingValue() = default;
  SettingValue(std::int16_t number) : value_(number) {}
  SettingValue(const QString& text) : value_(text) {}

  bool isText() const { return std::holds_alternative<QString>(value_); }

  // The number, a text read as the options dialog reads it (0 if it is no number).
  double toDouble() const;
  // The nearest whole number, ties to the even one, kept within 32-bit range.
  std::int32_t toInt() const;
  // As shown: a number in plain digits, a text unchanged.
  QString toText() const;

  bool operator==(const SettingValue&) const = default;

 private:
  std::variant<std::int16_t, QString> value_{std::int16_t(0)};
};
