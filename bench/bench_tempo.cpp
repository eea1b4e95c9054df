// SPDX-License-Identifier: GPL-3.0-or-later
// What one tick of the flight costs with the most thoughts an exercise can
// have, with and without the repaint of the play area that follows it,
// against plain Qt: one panel that paints as many numbers itself, and, for
// information, as many labels moved by hand.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <vector>

#include "bench/flyinggame.h"
#include "bench/numberpanel.h"

namespace {
using bench::kThoughts;

void BM_Tempo_Logic(benchmark::State& state) {
  bench::FlyingGame game;
  game.start();
  for (auto _ : state) {
    game.window.Tempo_Timer();
  }
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_Tempo_Logic);

// The tick, then the play area painted into an image as the screen would get it.
void BM_Tempo_Paint(benchmark::State& state) {
  bench::FlyingGame game;
  game.start();
  QWidget* area = game.window.Area.widget();
  QImage image = bench::canvasFor(*area);
  for (auto _ : state) {
    game.window.Tempo_Timer();
    area->render(&image);
  }
  benchmark::DoNotOptimize(image.constBits());
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_Tempo_Paint);

// The baseline panel, as large as the play area at the window's design size.
struct Panel {
  Panel() {
    bench::FlyingGame sizes;
    panel.resize(sizes.window.Area.widget()->size());
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) {
      qFatal("the panel was never shown");
    }
    panel.load(kThoughts, bench::kSeed);
  }
  NumberPanel panel;
};

void BM_Panel_Logic(benchmark::State& state) {
  Panel baseline;
  for (auto _ : state) {
    baseline.panel.step();
  }
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_Panel_Logic);

void BM_Panel_Paint(benchmark::State& state) {
  Panel baseline;
  QImage image = bench::canvasFor(baseline.panel);
  for (auto _ : state) {
    baseline.panel.step();
    baseline.panel.render(&image);
  }
  benchmark::DoNotOptimize(image.constBits());
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_Panel_Paint);

// For information: the same number of bold labels in a panel, each moved one
// step and turned at the edges, in whole pixels.
void BM_PlainQtLabels(benchmark::State& state) {
  QWidget area;
  area.resize(393, 217);
  std::vector<QLabel*> labels;
  std::vector<QPoint> steps;
  for (int i = 0; i < kThoughts; ++i) {
    auto* label = new QLabel(QString::number(i), &area);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(18 + i % 20);
    label->setFont(font);
    label->adjustSize();
    label->move(area.width() / 2, area.height() / 2);
    labels.push_back(label);
    steps.emplace_back(i % 7 - 3, i % 5 - 2);
  }
  area.show();
  for (auto _ : state) {
    for (int i = 0; i < kThoughts; ++i) {
      QLabel* label = labels[i];
      QPoint& step = steps[i];
      if (label->x() + label->width() >= area.width() || label->x() <= 0) {
        step.rx() = -step.x();
      }
      if (label->y() + label->height() >= area.height() || label->y() <= 0) {
        step.ry() = -step.y();
      }
      label->move(label->pos() + step);
    }
  }
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_PlainQtLabels);
}  // namespace
