// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <optional>

// Reads a text typed as a number: optional blanks around it, an optional sign,
// digits with at most one decimal separator (also before the first digit or
// after the last), and an optional exponent (E or e, an optional sign,
// digits). Anything else, an empty text or a sign alone is not a number.
std::optional<double> readNumericText(const QString& text, QChar decimalSeparator);

// The same, with the decimal separator of the user's regional settings.
std::optional<double> readNumericText(const QString& text);
