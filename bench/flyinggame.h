// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "bench/fixedrandom.h"
#include "game/contarelle.h"

namespace bench {

inline constexpr int kThoughts = 99;
inline constexpr std::uint32_t kSeed = 20261222;

// The main window shown and laid out, set to fly the most thoughts an exercise
// can have; every exercise draws the same numbers.
struct FlyingGame {
  FlyingGame() {
    window.setRandomSource(std::make_unique<FixedRandom>(kSeed));
    window.Nmax = SettingValue(std::int16_t(kThoughts));
    window.show();
    if (!QTest::qWaitForWindowExposed(window.form().widget())) {
      qFatal("the main window was never shown");
    }
  }
  // Starts an exercise whose ticks the benchmark gives itself.
  void start() {
    window.Avvio();
    window.Tempo.setEnabled(false);
  }
  Contarelle window;
};

// Thoughts unloaded by the last exercise go only when deferred deletes are run.
inline void collect() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An image the size of the widget, at the screen's resolution, to paint into.
inline QImage canvasFor(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace bench
