// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/numerictext.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
bool isBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
}  // namespace

std::optional<double> readNumericText(const QString& text, QChar decimalSeparator) {
  qsizetype at = 0;
  qsizetype end = text.size();
  while (at < end && isBlank(text[at])) {
    ++at;
  }
  while (end > at && isBlank(text[end - 1])) {
    --end;
  }

  // Rebuilt in the one notation std::from_chars reads, whatever the locale.
  std::string plain;
  bool negative = false;
  if (at < end && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-'))) {
    negative = text[at] == QLatin1Char('-');
    ++at;
  }
  int digits = 0;
  bool separator = false;
  for (; at < end; ++at) {
    if (isDigit(text[at])) {
      plain += char(text[at].unicode());
      ++digits;
    } else if (text[at] == decimalSeparator && !separator) {
      plain += '.';
      separator = true;
    } else {
      break;
    }
  }
  if (digits == 0) {
    return std::nullopt;
  }
  bool positiveExponent = true;
  if (at < end && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
    ++at;
    plain += 'e';
    if (at < end && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-'))) {
      positiveExponent = text[at] == QLatin1Char('+');
      plain += char(text[at].unicode());
      ++at;
    }
    int exponentDigits = 0;
    for (; at < end && isDigit(text[at]); ++at) {
      plain += char(text[at].unicode());
      ++exponentDigits;
    }
    if (exponentDigits == 0) {
      return std::nullopt;
    }
  }
  if (at != end) {
    return std::nullopt;
  }

  double value = 0;
  const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large is infinite, too small is zero: both then fail any range check.
    value = positiveExponent ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc() || stop != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> readNumericText(const QString& text) {
  // Digits alone read the same with any separator, and the game reads its
  // number of thoughts at every tick: the locale is asked only for the rest.
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return isDigit(c) || isBlank(c); })) {
    return readNumericText(text, QLatin1Char('.'));
  }
  const QString separator = QLocale().decimalPoint();
  return readNumericText(text, separator.isEmpty() ? QLatin1Char('.') : separator.front());
}
