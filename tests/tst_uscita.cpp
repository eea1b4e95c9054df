// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "game/contarelle.h"
#include "tests/childprocess.h"
#include "tests/place.h"
#include "tests/shownwindows.h"
#include "toolkit/accessibility.h"

namespace {
constexpr char kWayIn[] = "USCITA_WAY_IN";
}  // namespace

// "NO", File > Esci and closing the main window each show the farewell window
// once, over the main window, and a click on it ends the program. Each way in
// is taken in a child process, since the way out ends it.
class TestUscita : public QObject {
  Q_OBJECT

 private slots:
  void eachWayInShowsTheFarewellOnce_data();
  void eachWayInShowsTheFarewellOnce();
};

void TestUscita::eachWayInShowsTheFarewellOnce_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<QString>("seen");
  const QString once = QStringLiteral("farewell windows: 1, main window shown below it\n");
  QTest::newRow("NO") << "LblNO" << once;
  QTest::newRow("File > Esci") << "mnuEsci" << once;
  QTest::newRow("closing the main window")
      << "Unload" << QStringLiteral("main window's Unload\n") + once;
  QTest::newRow("File > Esci during an exercise")
      << "running" << once + QStringLiteral("the thoughts go on moving\n");
}

void TestUscita::eachWayInShowsTheFarewellOnce() {
  QFETCH(QString, way);
  QFETCH(QString, seen);
  const child::Ending ending = child::run(kWayIn, way);
  QVERIFY2(ending.finished, qPrintable(ending.out));
  QCOMPARE(ending.status, QProcess::NormalExit);
  QCOMPARE(ending.out, seen);
  QCOMPARE(ending.err, QString());
  QCOMPARE(ending.code, 0);
}

namespace {
QList<QWidget*> farewells() {
  return shown::windowsNamed(QLatin1String("Saluti"));
}

// The child's side: takes the way in, watches the screen from inside the
// farewell window's modal show for a while, reports, then clicks the
// farewell window. Anything printed after that means the program went on.
int takeWayIn(const QString& way) {
  Contarelle window;
  window.show();
  if (!QTest::qWaitForWindowExposed(window.form().widget())) {
    std::puts("main window never exposed");
    return 2;
  }
  if (way == QLatin1String("running")) {
    QTest::mouseClick(place::windowOf(window.LblSI), Qt::LeftButton, {},
                      place::centreOf(window.LblSI));
    if (!window.Tempo.isTicking()) {
      std::puts("no exercise");
      return 2;
    }
  }

  // The main window's Unload is reported each time it runs: "NO" and Esci
  // must not close the main window, and the ending must not unload it again.
  const auto unload = window.form().onUnload;
  window.form().onUnload = [&](bool& cancel) {
    std::puts("main window's Unload");
    std::fflush(stdout);
    unload(cancel);
  };

  int looks = 0;
  int most = 0;
  bool mainShown = true;
  float left = 0;
  float top = 0;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QList<QWidget*> shown = farewells();
    most = std::max(most, int(shown.size()));
    mainShown = mainShown && window.form().widget()->isVisible();
    const bool running = way == QLatin1String("running");
    if (running && looks == 0) {
      left = window.Numero(1).Left();
      top = window.Numero(1).Top();
    }
    if (shown.size() != 1 || ++looks < 20) {
      return;
    }
    watch.stop();
    // The window system keeps the farewell window above the main window.
    const bool above =
        shown.first()->windowHandle()->transientParent() == window.form().widget()->windowHandle();
    std::printf("farewell windows: %d, main window %s%s\n", most, mainShown ? "shown" : "gone",
                above ? " below it" : "");
    if (running && (window.Numero(1).Left() != left || window.Numero(1).Top() != top)) {
      std::puts("the thoughts go on moving");
    }
    std::fflush(stdout);
    QTest::mouseClick(shown.first()->windowHandle(), Qt::LeftButton, {}, QPoint(40, 150));
    std::puts("the program went on");
    std::exit(3);
  });
  watch.start();

  if (way == QLatin1String("LblNO")) {
    QTest::mouseClick(place::windowOf(window.LblNO), Qt::LeftButton, {},
                      place::centreOf(window.LblNO));
  } else if (way == QLatin1String("mnuEsci") || way == QLatin1String("running")) {
    place::choose(window.mnuEsci);
  } else if (way == QLatin1String("Unload")) {
    window.form().widget()->close();
  }
  std::puts("the way in returned");
  return 4;
}
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tk::installAccessibility();
  if (qEnvironmentVariableIsSet(kWayIn)) {
    return takeWayIn(qEnvironmentVariable(kWayIn));
  }
  TestUscita test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_uscita.moc"
