// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "game/contarelle.h"
#include "tests/place.h"
#include "tests/scriptedrandom.h"

// A main window whose exercises draw from a script, so that every factor,
// number and velocity is known in advance.
struct Game {
  explicit Game(std::vector<float> script) {
    auto source = std::make_unique<ScriptedRandom>(std::move(script));
    random = source.get();
    window.setRandomSource(std::move(source));
  }
  Contarelle window;
  ScriptedRandom* random;
};

// The draw that gives the velocity component v at the default speed 100.
inline float forVelocity(int v) {
  return float((v + 50 + 0.5) / 100);
}

// An exercise 7 x 8 = 56 with the given velocities, one pair a thought;
// every other thought shows 3.
inline std::vector<float> exercise(const std::vector<std::pair<int, int>>& velocities) {
  std::vector<float> script = {0.65f, 0.75f};
  for (auto [vx, vy] : velocities) {
    script.insert(script.end(), {forVelocity(vx), forVelocity(vy), 0.035f, 0.5f, 0.5f});
  }
  return script;
}

inline void click(tk::Control& control) {
  place::clickControl(control);
}
