// What one tick of the flight costs with the most thoughts an exercise can
// have, against plain Qt moving as many labels by hand.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <vector>

#include "game/contarelle.h"

namespace {
constexpr int kThoughts = 99;

void BM_TempoTimer(benchmark::State& state) {
  Contarelle window;
  window.Nmax = SettingValue(std::int16_t(kThoughts));
  window.show();
  window.Avvio();
  window.Tempo.setEnabled(false);  // the benchmark gives the ticks
  for (auto _ : state) {
    window.Tempo_Timer();
  }
  state.SetItemsProcessed(state.iterations() * kThoughts);
}
BENCHMARK(BM_TempoTimer);

// Baseline: the same number of bold labels in a panel, each moved one step
// and turned at the edges, in whole pixels.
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

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
