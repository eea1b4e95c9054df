// SPDX-License-Identifier: GPL-3.0-or-later
// What starting an exercise with the most thoughts costs, and one run of the
// layout while they fly, against plain Qt doing the same work: a panel that
// makes as many painted numbers, and plain widgets placed by the same formulas.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <array>
#include <cmath>

#include "bench/flyinggame.h"
#include "bench/numberpanel.h"

namespace {
using bench::kThoughts;

// Two window sizes taken in turn, so that every run of the layout moves things.
const std::array<QSize, 2> kSizes = {QSize(722, 608), QSize(900, 760)};

void BM_Avvio(benchmark::State& state) {
  bench::FlyingGame game;
  for (auto _ : state) {
    game.window.Avvio();
    state.PauseTiming();
    game.window.Esatto();
    bench::collect();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_Avvio);

void BM_Panel_Load(benchmark::State& state) {
  NumberPanel panel;
  panel.resize(397, 318);
  panel.show();
  if (!QTest::qWaitForWindowExposed(&panel)) {
    qFatal("the panel was never shown");
  }
  for (auto _ : state) {
    panel.load(kThoughts, bench::kSeed);
  }
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_Panel_Load);

// The layout alone: the window's own Resize is held back while the benchmark
// changes the size, and the layout is then run once by hand.
void BM_Layout(benchmark::State& state) {
  bench::FlyingGame game;
  game.start();
  game.window.form().onResize = nullptr;
  QWidget* window = game.window.form().widget();
  std::size_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window->resize(kSizes[turn++ % kSizes.size()]);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    game.window.Form_Resize();
  }
}
BENCHMARK(BM_Layout);

// The same thirty placements and two font changes on plain widgets, in pixels.
struct PlainScene {
  PlainScene() {
    for (QWidget* picture : pictures) {
      picture->setParent(&window);
    }
    for (QWidget* cloud : clouds) {
      cloud->setParent(&window);
    }
    for (QLabel* text : texts) {
      text->setParent(&window);
      QFont font = text->font();
      font.setFamily(QStringLiteral("Arial"));
      text->setFont(font);
    }
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* inner = new NumberPanel(area);
    inner->setGeometry(2, 2, 393, 314);
    inner->load(kThoughts, bench::kSeed);
    window.resize(kSizes[0]);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      qFatal("the plain window was never shown");
    }
  }

  void layout() {
    const double w = window.width();
    const double h = window.height();
    const double r = 2460.0 / 3780.0;
    area->setGeometry(QRectF(w * 0.4, h * 0.4, w * 0.55, h * 0.5).toRect());
    for (QWidget* picture : pictures) {
      picture->setGeometry(
          QRectF(0, area->geometry().bottom() - h * 0.5, h * 0.5 * r, h * 0.5).toRect());
    }
    QRect below = pictures[0]->geometry();
    for (std::size_t i = 0; i < clouds.size(); ++i) {
      const double cw = w * (i == 2 ? 0.4 : 0.1);
      const QRect box = QRectF(below.right(), below.top() - cw / 3, cw, cw / 3).toRect();
      clouds[i]->setGeometry(box);
      below = box;
    }
    for (QLabel* text : texts) {
      QFont font = text->font();
      font.setPointSizeF(std::floor(w / 40));
      text->setFont(font);
      text->adjustSize();
      text->move(below.center() - text->rect().center());
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
      words[i]->move(int(area->width() * (i == 0 ? 0.3 : 0.7)),
                     area->height() / 2 - words[i]->height() / 2);
    }
  }

  QWidget window;
  QFrame* area = new QFrame(&window);
  std::array<QWidget*, 2> pictures = {new QWidget, new QWidget};
  std::array<QWidget*, 3> clouds = {new QWidget, new QWidget, new QWidget};
  std::array<QLabel*, 2> texts = {new QLabel(QStringLiteral("Vuoi fare i conti con me?")),
                                  new QLabel(QStringLiteral("7 x 8"))};
  std::array<QLabel*, 2> words = {new QLabel(QStringLiteral("SI"), area),
                                  new QLabel(QStringLiteral("NO"), area)};
};

void BM_Plain_Layout(benchmark::State& state) {
  PlainScene scene;
  std::size_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.window.resize(kSizes[turn++ % kSizes.size()]);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    scene.layout();
  }
}
BENCHMARK(BM_Plain_Layout);
}  // namespace
