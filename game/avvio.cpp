// SPDX-License-Identifier: GPL-3.0-or-later
// The start of an exercise: two factors, Tobbo's thoughts at the centre of
// the play area, and the timer that sets them flying.
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

#include "common/wholenumber.h"
#include "game/contarelle.h"
#include "game/pace.h"

namespace {
// The first seven colours of the classic 16-colour palette.
constexpr std::array<tk::OleColour, 7> kThoughtColours = {
    tk::rgb(0, 0, 0),   tk::rgb(0, 0, 128),   tk::rgb(0, 128, 0),   tk::rgb(0, 128, 128),
    tk::rgb(128, 0, 0), tk::rgb(128, 0, 128), tk::rgb(128, 128, 0),
};

float secondsSinceMidnight() {
  return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

// A whole number as a child reads it: plain digits, no grouping.
QString digits(double whole) {
  return QString::number(static_cast<qint64>(whole));
}
}  // namespace

int Contarelle::thoughtCount() const {
  // The thoughts are those i = 1, 2, ... with i <= Nmax; never more than the
  // array's bound, since Nmax rounded is at least its whole part.
  const double count = std::floor(Nmax.toDouble());
  return count >= 1 ? int(std::min(count, 32767.0)) : 0;
}

void Contarelle::LblSI_Click() {
  Avvio();
}

void Contarelle::Avvio() {
  random_->seed(secondsSinceMidnight());

  // The arrays' bound is the setting rounded; the thoughts are counted on the
  // setting itself (a count of 3,5 makes thoughts 1 to 3).
  const int bound = std::clamp(Nmax.toInt(), 0, 32767);
  VelX.assign(std::size_t(bound) + 1, 0.0);
  VelY.assign(std::size_t(bound) + 1, 0.0);

  Tobbo(0).setVisible(true);
  Tobbo(1).setVisible(false);
  Domanda.setVisible(false);
  Operazione.setVisible(true);
  LblSI.setVisible(false);
  LblNO.setVisible(false);

  mnuOpzioni.setEnabled(false);

  Risolto = 0;
  InfoInCaduta = false;
  Info.setVisible(false);

  // Products are formed exactly: the factors are at most 1000.
  const double tables = double(MaxTab) + 1;
  const float a = float(std::floor(tables * random_->next()));
  const float b = float(std::floor(tables * random_->next()));
  const float product = a * b;
  Operazione.setCaption(digits(a) + QStringLiteral(" x ") + digits(b));

  Tempo.setInterval(pace::kTickMs);
  Tempo.setEnabled(true);

  const double speed = Vel.toDouble();
  const double square = double(MaxTab) * double(MaxTab);
  const int last = thoughtCount();
  for (int i = 1; i <= last; ++i) {
    VelX[i] = std::floor(speed * random_->next()) - speed / 2;
    VelY[i] = std::floor(speed * random_->next()) - speed / 2;

    const auto index = std::int16_t(i);
    Numero.load(index);
    tk::Label& thought = Numero(index);

    double other = std::floor(square * random_->next());
    while (other == product) {
      other = std::floor(double(random_->next()) * 100);
    }
    thought.setCaption(digits(i == 1 ? product : other));
    thought.setFontSize(float(std::floor(double(random_->next()) * 15) + 14));
    thought.setForeColor(kThoughtColours[std::size_t(std::floor(double(random_->next()) * 7))]);
    thought.setFontBold(true);

    const float x = float(double(Area.Width()) / 2 - double(thought.Width()) / 2);
    const auto y = std::int16_t(
        roundHalfEven(double(Area.Height()) / 2 - double(thought.Height()) / 2, -32768, 32767));
    thought.setLeft(x);
    thought.setTop(y);
    thought.setVisible(true);
  }
  // Loaded in order, each in front of the one before.
  copertura_.start(last);
}
