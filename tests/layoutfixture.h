// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTest>
#include <QtGlobal>
#include <cfenv>
#include <cmath>
#include <vector>

#include "game/contarelle.h"
#include "toolkit/control.h"

// Where the layout must leave the scene for one outer size, worked out here
// on its own: each formula in double precision, each written value rounded
// to single precision, each later step using the rounded values.
namespace layout {

struct Scene {
  tk::Box area, tobbo, nuvolina1, nuvolina2, nuvolina3, domanda, operazione, lblSI, lblNO;
  float points = 0;
};

// The measured sizes of the four auto-sized labels the layout places.
struct Measured {
  float domandaWidth, domandaHeight, operazioneWidth, operazioneHeight;
  float siHeight, noHeight;
};

inline Scene expected(float outerWidth, float outerHeight, const Measured& m) {
  // The outer width to a whole number of twips, nearest, ties to even (the
  // default rounding mode), with no 16-bit limit.
  Q_ASSERT(std::fegetround() == FE_TONEAREST);
  const double W = std::nearbyint(double(outerWidth));
  const double H = outerHeight;
  const double R = float(2460.0 / 3780.0);
  auto f = [](double x) { return float(x); };
  Scene s;
  s.area.width = f(W * 0.55);
  s.area.height = f(H * 0.5);
  s.area.top = f(H - double(s.area.height) * 1.2);
  s.area.left = f(W * 0.4);
  s.tobbo.width = f(H * 0.5 * R);
  s.tobbo.height = f(H * 0.5);
  s.tobbo.left = 0;
  s.tobbo.top = f(double(s.area.height) + s.area.top - s.tobbo.height);
  s.nuvolina1 = {s.tobbo.width, 0, f(W * 0.1), f(W * 0.1 / 3)};
  s.nuvolina1.top = f(double(s.tobbo.top) - s.nuvolina1.height);
  s.nuvolina2 = {0, 0, f(W * 0.1), f(W * 0.1 / 3)};
  s.nuvolina2.top = f(double(s.nuvolina1.top) - s.nuvolina2.height);
  s.nuvolina2.left = f(double(s.nuvolina1.width) + s.nuvolina1.left);
  s.nuvolina3 = {0, 0, f(W * 0.4), f(W * 0.4 / 3)};
  s.nuvolina3.top = f(double(s.nuvolina2.top) - s.nuvolina3.height);
  s.nuvolina3.left = f(double(s.nuvolina2.width) + s.nuvolina2.left);
  s.points = f(std::floor(W / 600));
  auto centred = [&](float width, float height) {
    const tk::Box& big = s.nuvolina3;
    return tk::Box{f(double(big.width) / 2 + big.left - double(width) / 2),
                   f(double(big.height) / 2 + big.top - double(height) / 2), width, height};
  };
  s.domanda = centred(m.domandaWidth, m.domandaHeight);
  s.operazione = centred(m.operazioneWidth, m.operazioneHeight);
  s.lblSI.top = f(double(s.area.height) / 2 - double(m.siHeight) / 2);
  s.lblSI.left = f(double(s.area.width) * 0.3);
  s.lblNO.top = f(double(s.area.height) / 2 - double(m.noHeight) / 2);
  s.lblNO.left = f(double(s.area.width) * 0.7);
  return s;
}

inline tk::Box boxOf(const tk::Control& c) {
  return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// Counts the runs of the window's Resize handler.
struct ResizeCounter {
  explicit ResizeCounter(Contarelle& window) {
    auto handler = window.form().onResize;
    window.form().onResize = [this, handler] {
      ++runs;
      handler();
    };
  }
  int runs = 0;
};

}  // namespace layout
