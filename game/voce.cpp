// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/voce.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace voce {

namespace {
// The index is the number itself. "zero" holds its place in the table, since inParole answers 0
// without coming here.
constexpr std::array<const char*, 20> kUnits = {
    "zero",        "uno",      "due",    "tre",         "quattro",  "cinque",    "sei",
    "sette",       "otto",     "nove",   "dieci",       "undici",   "dodici",    "tredici",
    "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
constexpr std::array<const char*, 10> kTens = {"",         "",          "venti",    "trenta",
                                               "quaranta", "cinquanta", "sessanta", "settanta",
                                               "ottanta",  "novanta"};

// 1 to 99; a ten loses its last vowel before "uno" and "otto" (ventuno,
// ventotto).
QString belowHundred(int n) {
  // These words follow no pattern and come straight from the table, so the two empty places of
  // kTens are never read.
  if (n < 20) {
    return QString::fromLatin1(kUnits[std::size_t(n)]);
  }
  QString ten = QString::fromLatin1(kTens[std::size_t(n / 10)]);
  const int unit = n % 10;
  if (unit == 0) {
    return ten;
  }
  if (unit == 1 || unit == 8) {
    ten.chop(1);
  }
  return ten + QString::fromLatin1(kUnits[std::size_t(unit)]);
}

// 1 to 999: "cento" before "ottanta" loses its "o" (centottanta).
QString belowThousand(int n) {
  const int hundreds = n / 100;
  const int rest = n % 100;
  if (hundreds == 0) {
    return belowHundred(rest);
  }
  QString said = hundreds == 1
                     ? QStringLiteral("cento")
                     : QString::fromLatin1(kUnits[std::size_t(hundreds)]) + QStringLiteral("cento");
  if (rest == 0) {
    return said;
  }
  // Only the eighties do this: 380 gives "trecentottanta", while 108 stays "centootto".
  if (rest >= 80 && rest < 90) {
    said.chop(1);
  }
  return said + belowHundred(rest);
}

// 1 and up, without the accent of a last "tre".
QString compound(qint64 n) {
  // The count of millions is itself spelled by compound: 21000000 gives "ventuno milioni". Past
  // this branch n is under a million, so thousands is at most 999, as belowThousand needs.
  if (n >= 1000000) {
    const qint64 millions = n / 1000000;
    const qint64 rest = n % 1000000;
    const QString said = millions == 1 ? QStringLiteral("un milione")
                                       : compound(millions) + QStringLiteral(" milioni");
    return rest == 0 ? said : said + QLatin1Char(' ') + compound(rest);
  }
  const int thousands = int(n / 1000);
  const int rest = int(n % 1000);
  QString said;
  if (thousands == 1) {
    said = QStringLiteral("mille");
  } else if (thousands > 1) {
    said = belowThousand(thousands) + QStringLiteral("mila");
  }
  // A rest of 0 must add nothing: belowThousand would say "zero" and 2000 would end as
  // "duemilazero".
  return rest == 0 ? said : said + belowThousand(rest);
}
}  // namespace

QString inParole(qint64 number) {
  if (number < 0) {
    return QStringLiteral("meno ") + inParole(-number);
  }
  if (number == 0) {
    return QStringLiteral("zero");
  }
  // The accent waits for the finished word, because compound also builds the front of longer ones:
  // 23 is "ventitré" but 23000 "ventitremila". A "tre" after a space stays plain, as in "un
  // milione tre".
  QString said = compound(number);
  // "tre" at the end of a longer word is stressed: ventitré, centotré.
  if (said.endsWith(QLatin1String("tre")) && !said.endsWith(QLatin1String(" tre")) &&
      said != QLatin1String("tre")) {
    said.replace(said.size() - 1, 1, QChar(0x00E9));
  }
  return said;
}

// Puts words in place of each run of digits, copies the text between them, then turns the signs
// into words: "6 x 10 = 60" becomes "sei per dieci fa sessanta".
QString operazione(const QString& caption) {
  static const QRegularExpression number(QStringLiteral("\\d+"));
  QString said;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& m : number.globalMatch(caption)) {
    said += caption.mid(from, m.capturedStart() - from);
    said += inParole(m.captured().toLongLong());
    from = m.capturedEnd();
  }
  // What follows the last number, or the whole caption if it holds none, since from is then still
  // 0.
  said += caption.mid(from);
  said.replace(QStringLiteral(" x "), QStringLiteral(" per "));
  said.replace(QStringLiteral(" = "), QStringLiteral(" fa "));
  return said;
}

QString nonCe(const QString& typed) {
  return typed + QStringLiteral(" non c'è");
}

}  // namespace voce
