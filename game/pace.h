// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How fast the game goes: the beat of the timer that moves the thoughts,
// and how far a "NO" falls on each beat.
namespace pace {

// The interval of the timer Tempo while an exercise runs, in milliseconds.
inline constexpr int kTickMs = 50;
inline constexpr int kTicksPerSecond = 1000 / kTickMs;

// How far the falling "NO" moves down on each tick, in twips.
inline constexpr double kFallStep = 150.0;

}  // namespace pace
