// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of the benchmark programs: a QApplication (offscreen unless told
// otherwise), then Google Benchmark.
#include <benchmark/benchmark.h>
#include <QApplication>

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
