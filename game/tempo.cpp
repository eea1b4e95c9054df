// SPDX-License-Identifier: GPL-3.0-or-later
// One tick of the timer: every thought turns at the edges of the play area
// and moves one step, one long hidden behind others comes to the front, and a
// "NO" falls beside Tobbo until it reaches the bottom.
#include "game/contarelle.h"
#include "game/pace.h"

#include <cmath>

namespace {

// A thought's place along one axis after this tick: `at` its Left or Top,
// `size` its Width or Height, `limit` the play area's Width or Height. Both
// edges are judged on the place before the step. A thought on or past an
// edge is turned toward the inside: one heading out, or standing still on
// this axis, is reversed; one already heading in keeps its way, so that a
// thought left outside by a smaller play area comes back at its own speed
// instead of being turned out again. A thought at least as long as the area
// meets both edges at once and is reversed twice, keeping its way. One that
// stands still beyond the far edge, where nothing would bring it back, is
// set on that edge; and so is one wholly beyond it by at least its own step,
// where only a play area made smaller can have left it and its own speed
// could take minutes to bring it back into sight: it comes back at once,
// heading in at its own speed. (A fast thought's own step past the edge is
// shorter than that step, and bounces as it always has.)
float step(float at, float size, float limit, double& velocity) {
  if (double(at) - limit >= std::abs(velocity)) {
    if (velocity > 0) {
      velocity = -velocity;
    }
    return float(double(limit) - size);
  }
  const float far = float(double(at) + size);
  const bool atFar = far >= limit;
  const bool atNear = at <= 0;
  if (atFar && !atNear) {
    if (velocity == 0 && far > limit) {
      return float(double(limit) - size);
    }
    if (!(velocity < 0)) {
      velocity = -velocity;
    }
  } else if (atNear && !atFar) {
    if (!(velocity > 0)) {
      velocity = -velocity;
    }
  }
  return float(double(at) + velocity);
}
}  // namespace

void Contarelle::Tempo_Timer() {
  const float right = Area.Width();
  const float bottom = Area.Height();
  const int thoughts = thoughtCount();
  for (int i = 1; i <= thoughts; ++i) {
    tk::Label& thought = Numero(std::int16_t(i));
    const float width = thought.Width();
    const float height = thought.Height();
    const float left = step(thought.Left(), width, right, VelX[i]);
    const float top = step(thought.Top(), height, bottom, VelY[i]);
    thought.setLeft(left);
    thought.setTop(top);
    copertura_.place(i, {left, top, width, height});
  }
  // A thought hidden behind others for too long comes to the front.
  for (const std::int16_t hidden : copertura_.look()) {
    Numero(hidden).ZOrder();
  }

  if (InfoInCaduta) {
    Info.setLeft(float(double(Tobbo(0).Left()) + Tobbo(0).Width()));
    Info.setTop(float(double(Info.Top()) + pace::kFallStep));
  }
  const float lowest = float(double(Area.Top()) + Area.Height() - Info.Height());
  if (Info.Top() >= lowest) {
    Info.setVisible(false);
    Info.setTop(Area.Top());
    InfoInCaduta = false;
  }
}
