// SPDX-License-Identifier: GPL-3.0-or-later
// The game played with one switch: the focus steps by itself round the
// window's controls and its menu's commands, and Space, Return or a click
// anywhere answers what the focus is on, through an exercise, the options
// dialog and the farewell window.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "tests/childprocess.h"
#include "tests/farewellwords.h"
#include "tests/keysfixture.h"
#include "tests/place.h"
#include "toolkit/accessibility.h"
#include "toolkit/scanner.h"

namespace {
using namespace std::chrono_literals;
using keys::focusedName;

constexpr char kScenario[] = "CONTARELLE_SCANSIONE";
constexpr auto kStep = 60ms;                      // the scanner's interval here
const QString kLeave = QStringLiteral("leave ");  // then the way out

// Where the scanner's focus is: the command of an open menu, the focused
// widget of a window of Qt's (its name), or the focused drawn control of the
// main window.
QString where(Contarelle& w) {
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    return QStringLiteral("menu ") + (menu->activeAction()
                                          ? menu->activeAction()->text().remove(QLatin1Char('&'))
                                          : QString());
  }
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() != w.form().widget()) {
    return focus->objectName();
  }
  return focusedName(w);
}

// The places the focus passes, each once as it comes, until `count` are seen.
QStringList round(Contarelle& w, int count) {
  QStringList seen;
  (void)QTest::qWaitFor(
      [&] {
        const QString here = where(w);
        if (seen.isEmpty() || seen.last() != here) {
          seen << here;
        }
        return seen.size() >= count;
      },
      int(kStep.count()) * (count + 4));
  return seen;
}

// Presses the switch each time the focus reaches the next of the places,
// from inside whatever window is open, and notes what the game shows once
// each press has been handled.
class Player : public QObject {
 public:
  Player(Contarelle& w, QStringList places, std::function<void()> press,
         std::function<QString()> shows = {})
      : w_(w), places_(std::move(places)), press_(std::move(press)), shows_(std::move(shows)) {
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (shows_ && seen.size() < answered_) {
        seen << shows_();
      }
      if (answered_ < places_.size() && where(w_) == places_.at(answered_)) {
        ++answered_;
        press_();
      }
    });
    timer_.start();
  }
  bool done() const { return answered_ == places_.size() && (!shows_ || seen.size() == answered_); }

  QStringList seen;  // what the game showed after each press

 private:
  Contarelle& w_;
  QStringList places_;
  std::function<void()> press_;
  std::function<QString()> shows_;
  QTimer timer_;
  qsizetype answered_ = 0;
};

void space() {
  QWidget* target = QApplication::focusWidget();
  if (!target) {
    target = QApplication::activeWindow();
  }
  QTest::keyClick(target, Qt::Key_Space);
}

// The child's side of leaving with the switch: the switch where the focus is
// on `way` (File > Esci or "NO"), then on the farewell window; it prints what
// the farewell window said.
int leave(const QString& way) {
  tk::Scanner::start(kStep);
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  if (!keys::showActive(w)) {
    return 2;
  }
  const FarewellWords said(5ms, [](QWidget& farewell) {
    QTest::keyClick(&farewell, Qt::Key_Space);
    std::puts("the program went on");
    std::exit(3);
  });
  Player player(w, {way}, space);
  QTest::qWait(20000);
  return 4;
}
}  // namespace

class TestScansione : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    tk::installAccessibility();
    tk::Scanner::start(kStep);
  }
  void stepsRoundTheWindowAndItsMenu();
  void theSwitchPlaysAnExercise_data();
  void theSwitchPlaysAnExercise();
  void theSwitchOpensAndClosesTheOptions();
  void theSwitchLeaves_data();
  void theSwitchLeaves();
};

// The ring shows on "SI" from the start; the focus then steps by itself to
// "NO", Tobbo, the menu's two commands, and round to "SI"; while an exercise
// runs, Opzioni cannot be used and is not in the round.
void TestScansione::stepsRoundTheWindowAndItsMenu() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  QTRY_COMPARE(keys::focusOf(w).ringed(), &w.LblSI);
  QCOMPARE(round(w, 6),
           (QStringList{"SI", "NO", "Tobbo sorridente", "menu Opzioni", "menu Esci", "SI"}));
  QVERIFY(!QApplication::activePopupWidget());

  QVERIFY(QTest::qWaitFor([&] { return where(w) == QStringLiteral("SI"); }));
  space();
  QVERIFY(w.Tempo.isTicking());
  QTRY_COMPARE(where(w), QStringLiteral("3"));
  QCOMPARE(round(w, 9), (QStringList{"3", "9", "12", "40", "56", "60", "71", "menu Esci", "3"}));
}

void TestScansione::theSwitchPlaysAnExercise_data() {
  QTest::addColumn<int>("key");  // 0: a click on the window's title, -1: a tap on it
  QTest::newRow("Space") << int(Qt::Key_Space);
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("a click anywhere") << 0;
  QTest::newRow("a tap anywhere") << -1;
}

// The switch on "SI" starts an exercise, on a wrong number says "NO", on the
// product solves it, and on "OK" brings the invitation back, wherever the
// pointer is.
void TestScansione::theSwitchPlaysAnExercise() {
  QFETCH(int, key);
  std::vector<float> twice = keys::exercise({12, 3, 40, 71, 9, 60});
  twice.insert(twice.end(), twice.begin(), twice.end());
  Game g(twice);
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  auto press = [&] {
    QWindow* window = place::windowOf(w.Scritta);
    const QPoint at = place::centreOf(w.Scritta);
    if (key == 0) {
      QTest::mouseClick(window, Qt::LeftButton, {}, at);
    } else if (key == -1) {
      place::tap(window, at);
    } else {
      QTest::keyClick(w.form().widget(), Qt::Key(key));
    }
  };
  auto shows = [&] {
    return QStringLiteral("%1: %2, %3")
        .arg(w.Tempo.isTicking() ? QStringLiteral("in volo") : QStringLiteral("fermi"),
             w.Operazione.Visible() ? w.Operazione.Caption() : w.Domanda.Caption(),
             w.Info.Visible() ? w.Info.Caption() : QStringLiteral("-"));
  };
  Player player(w, {"SI", "12", "56", "OK", "SI"}, press, shows);
  QTRY_VERIFY_WITH_TIMEOUT(player.done(), 10000);
  // The switch went to the focused control only, never to the title.
  QCOMPARE(player.seen,
           (QStringList{"in volo: 7 x 8, -", "in volo: 7 x 8, NO", "fermi: 7 x 8 = 56, OK",
                        "fermi: Vuoi fare i conti con me?, -", "in volo: 7 x 8, -"}));
}

// File > Opzioni by the switch opens the options dialog; the focus steps
// through its boxes and buttons, and the switch on Annulla closes it with
// the settings as they were.
void TestScansione::theSwitchOpensAndClosesTheOptions() {
  Game g(keys::exercise({12, 3, 40, 71, 9, 60}));
  Contarelle& w = g.window;
  QVERIFY(keys::showActive(w));
  QStringList inside;
  QTimer watch;
  watch.setInterval(2);
  connect(&watch, &QTimer::timeout, this, [&] {
    const QString here = where(w);
    QWidget* focus = QApplication::focusWidget();
    const bool inDialog = focus && focus->window() == QApplication::activeModalWidget();
    if (inDialog && (inside.isEmpty() || inside.last() != here)) {
      inside << here;
    }
  });
  watch.start();
  Player player(w, {"menu Opzioni", "Command2"}, space);
  QTRY_VERIFY_WITH_TIMEOUT(player.done(), 10000);
  QTRY_VERIFY(!QApplication::activeModalWidget());
  watch.stop();
  QCOMPARE(inside.join(QLatin1Char(' ')),
           QStringLiteral("TxtNMax TxtVel TxtMaxTab Command1 Command2"));
  QCOMPARE(w.Nmax.toDouble(), 7.0);
}

// File > Esci or "NO" by the switch opens the farewell window, which tells
// how to leave with the switch, and the switch ends the game there.
void TestScansione::theSwitchLeaves_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("File > Esci") << QStringLiteral("menu Esci");
  QTest::newRow("NO") << QStringLiteral("NO");
}

void TestScansione::theSwitchLeaves() {
  QFETCH(QString, way);
  const child::Ending ending = child::run(kScenario, kLeave + way);
  QVERIFY2(ending.finished, qPrintable(ending.out + ending.err));
  QCOMPARE(
      ending.out,
      QStringLiteral("Questo programma è stato scritto da Calcolastro per far giocare tutti "
                     "i bambini del mondo. tobbo@example.org. Per uscire premi il pulsante.\n"));
  QCOMPARE(ending.code, 0);
}

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (const QString scenario = qEnvironmentVariable(kScenario); scenario.startsWith(kLeave)) {
    return leave(scenario.mid(kLeave.size()));
  }
  TestScansione test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_scansione.moc"
