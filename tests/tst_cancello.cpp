// SPDX-License-Identifier: GPL-3.0-or-later
// Every way in stops where a click stops: while the options dialog or the
// farewell window is open, a press action, a key or a menu command run a turn
// later does nothing to the main window; assistive technology is offered no
// press action there; and two quick presses of Opzioni open one dialog. The
// farewell window ends the program, so its routes are taken in a child.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "game/contarelle.h"
#include "tests/childprocess.h"
#include "tests/keysfixture.h"
#include "tests/optionsfixture.h"
#include "tests/place.h"
#include "tests/shownwindows.h"
#include "toolkit/accessibility.h"
#include "toolkit/drawn.h"
#include "toolkit/surface.h"

namespace {
constexpr char kRoute[] = "CANCELLO_ROUTE";

// Assistive technology's press action, asked for as a switch would: queued
// by the toolkit, it runs once the call has been answered. False if the
// control offers none now.
bool pressAction(tk::Drawn& control) {
  QAccessibleActionInterface* action = tk::drawnAccessible(control)->actionInterface();
  if (!action || !action->actionNames().contains(QAccessibleActionInterface::pressAction())) {
    return false;
  }
  action->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

bool offersPress(tk::Drawn& control) {
  QAccessibleActionInterface* action = tk::drawnAccessible(control)->actionInterface();
  return action && action->actionNames().contains(QAccessibleActionInterface::pressAction());
}

int visibleWindowsNamed(const char* name) {
  return int(shown::windowsNamed(QLatin1String(name)).size());
}

// What assistive technology reads of each File command, and the game's own
// Enabled: "Opzioni: disabled, enabled; ...".
QString commandStates(Contarelle& w) {
  QStringList states;
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(w.mnuFile.menu());
  for (int i = 0; menu && i < menu->childCount(); ++i) {
    QAccessibleInterface* command = menu->child(i);
    const QString name = command->text(QAccessible::Name);
    const tk::MenuItem& item = name == QLatin1String("Opzioni") ? w.mnuOpzioni : w.mnuEsci;
    states << QStringLiteral("%1: %2, %3")
                  .arg(name,
                       command->state().disabled ? QStringLiteral("disabled")
                                                 : QStringLiteral("usable"),
                       item.Enabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
  }
  return states.join(QStringLiteral("; "));
}

bool running(Contarelle& w) {
  return w.Tempo.isTicking() || w.Numero.count() > 1;
}
}  // namespace

class TestCancello : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tk::installAccessibility(); }
  void nothingStartsUnderTheOptions_data();
  void nothingStartsUnderTheOptions();
  void twoQuickPressesOpenOneDialog();
  void theDialogsOkWaitsBehindItsMessage();
  void nothingHappensBehindTheFarewell_data();
  void nothingHappensBehindTheFarewell();
};

// The settings change only between exercises: with the dialog open, no way
// in starts one, and 12 thoughts taken with OK fly at the next exercise.
void TestCancello::nothingStartsUnderTheOptions_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("a press action on SI queued as the dialog opens") << "press SI";
  QTest::newRow("a press action on Tobbo queued as the dialog opens") << "press Tobbo";
  QTest::newRow("Return on the main window's focused SI") << "Return";
}

void TestCancello::nothingStartsUnderTheOptions() {
  QFETCH(QString, way);
  Contarelle w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  bool offeredInside = true;
  bool startedInside = true;
  QString commandsInside;
  const bool offeredBefore = offersPress(w.LblSI);
  QCOMPARE(keys::focusOf(w).focused(), &w.LblSI);
  // Queued in the turn that opens the dialog: it runs inside the dialog's
  // own event loop, once the main window is blocked.
  if (way == QLatin1String("press SI")) {
    QVERIFY(pressAction(w.LblSI));
  } else if (way == QLatin1String("press Tobbo")) {
    QVERIFY(pressAction(w.Tobbo(1)));
  }
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    if (way == QLatin1String("Return")) {
      QTest::keyClick(w.form().host(), Qt::Key_Return);
    }
    QTest::qWait(20);  // what was queued has run
    startedInside = running(w);
    offeredInside = offersPress(w.LblSI) || offersPress(w.Tobbo(1)) || offersPress(w.LblNO);
    QVERIFY(tk::drawnAccessible(w.LblSI)->state().disabled);
    commandsInside = commandStates(w);
    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    d.Command1->click();
  }));
  QVERIFY(offeredBefore);
  QVERIFY(!offeredInside);
  QVERIFY(!startedInside);
  QVERIFY(!running(w));
  QCOMPARE(w.Nmax.toText(), QStringLiteral("12"));
  QVERIFY(offersPress(w.LblSI));
  // Behind the dialog the commands read as unusable, and keep their own
  // setting: back once it has closed.
  QCOMPARE(commandsInside, QStringLiteral("Opzioni: disabled, enabled; Esci: disabled, enabled"));
  QCOMPARE(commandStates(w), QStringLiteral("Opzioni: usable, enabled; Esci: usable, enabled"));

  // The next exercise has the 12 thoughts, flies and ends as every other.
  click(w.LblSI);
  QCOMPARE(w.Numero.count(), std::size_t(13));
  for (int tick = 0; tick < 40; ++tick) {
    w.Tempo_Timer();
  }
  click(w.Numero(1));
  QVERIFY(w.risolto());
  QCOMPARE(w.Numero.count(), std::size_t(1));
}

// A menu command runs a turn after it was chosen: the second of two quick
// presses runs inside the dialog the first opened, and opens nothing.
void TestCancello::twoQuickPressesOpenOneDialog() {
  Contarelle w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  int openings = 0;
  int most = 0;
  int looks = 0;
  bool wasOpen = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const int open = visibleWindowsNamed("OpzioniContarelle");
    most = std::max(most, open);
    openings += open > 0 && !wasOpen ? 1 : 0;
    wasOpen = open > 0;
    if (open > 0 && ++looks % 10 == 0) {
      OptionsDialog::showing().Command2->click();
    }
  });
  watch.start();
  w.mnuOpzioni.action()->trigger();
  w.mnuOpzioni.action()->trigger();
  QTest::qWait(300);
  watch.stop();
  QCOMPARE(most, 1);
  QCOMPARE(openings, 1);
}

// Qt lets assistive technology press a button of a window that a modal
// window blocks: the gate of every click stops it there. The dialog's OK,
// pressed behind its own message, opens no second one.
void TestCancello::theDialogsOkWaitsBehindItsMessage() {
  Contarelle w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  int messages = 0;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral("5"));
    // Each message stays up for a while, as a child reads it: Qt's press
    // action clicks a button a tenth of a second after it is asked.
    QMessageBox* seen = nullptr;
    int looks = 0;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) {
        return;
      }
      if (box != seen) {
        seen = box;
        looks = 0;
        ++messages;
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(d.Command1);
        if (messages == 1 && ok && ok->actionInterface()) {
          ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
      }
      if (++looks == 30) {
        box->button(QMessageBox::Ok)->click();
      }
    });
    watch.start();
    d.Command1->click();
    QTest::qWait(500);  // what a late press would open has come up and gone
    watch.stop();
    d.Command2->click();
  }));
  QCOMPARE(messages, 1);
}

void TestCancello::nothingHappensBehindTheFarewell_data() {
  QTest::addColumn<QString>("route");
  QTest::addColumn<QString>("seen");
  QTest::newRow("in the invitation")
      << "invitation"
      << QStringLiteral(
             "farewell windows: 1, modal loops: 1, exercise: no, options: no, "
             "press actions offered: no, commands: Opzioni: disabled, enabled; "
             "Esci: disabled, enabled\n");
  QTest::newRow("during an exercise")
      << "running"
      << QStringLiteral(
             "farewell windows: 1, modal loops: 1, solved: no, options: no, "
             "press actions offered: no, commands: Opzioni: disabled, disabled; "
             "Esci: disabled, enabled\n");
}

void TestCancello::nothingHappensBehindTheFarewell() {
  QFETCH(QString, route);
  QFETCH(QString, seen);
  const child::Ending ending = child::run(kRoute, route);
  QVERIFY2(ending.finished, qPrintable(ending.out));
  QCOMPARE(ending.status, QProcess::NormalExit);
  QCOMPARE(ending.out, seen);
  QCOMPARE(ending.err, QString());
  QCOMPARE(ending.code, 0);
}

namespace {
// The child's side: queues press actions on the main window and its menu
// commands, opens the farewell window in the same turn (so that they run
// inside its modal show), reports what they did, then clicks the farewell
// window, which ends the program.
int takeRoute(const QString& route) {
  Contarelle window;
  window.show();
  if (!QTest::qWaitForWindowExposed(window.form().widget())) {
    std::puts("main window never exposed");
    return 2;
  }
  const bool exercise = route == QLatin1String("running");
  if (exercise) {
    click(window.LblSI);
    if (!window.Tempo.isTicking()) {
      std::puts("no exercise");
      return 2;
    }
  }
  int most = 0;
  int loops = 0;  // the farewell window's modal show, entered once or again
  int looks = 0;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    most = std::max(most, visibleWindowsNamed("Saluti"));
    loops = std::max(loops, int(QThread::currentThread()->loopLevel()));
    if (++looks == 3) {
      // The main window's focused control, from the keyboard, as well.
      QTest::keyClick(window.form().host(), Qt::Key_Return);
    }
    if (looks < 20) {
      return;
    }
    watch.stop();
    const bool offered =
        offersPress(exercise ? window.Numero(1) : window.LblSI) || offersPress(window.Tobbo(1));
    const int options = visibleWindowsNamed("OpzioniContarelle");
    const QByteArray commands = commandStates(window).toUtf8();
    if (exercise) {
      std::printf(
          "farewell windows: %d, modal loops: %d, solved: %s, options: %s, press actions "
          "offered: %s, commands: %s\n",
          most, loops, window.risolto() ? "yes" : "no", options ? "yes" : "no",
          offered ? "yes" : "no", commands.constData());
    } else {
      std::printf(
          "farewell windows: %d, modal loops: %d, exercise: %s, options: %s, press actions "
          "offered: %s, commands: %s\n",
          most, loops, running(window) ? "yes" : "no", options ? "yes" : "no",
          offered ? "yes" : "no", commands.constData());
    }
    std::fflush(stdout);
    for (QWidget* farewell : shown::windowsNamed(QLatin1String("Saluti"))) {
      QTest::mouseClick(farewell->windowHandle(), Qt::LeftButton, {}, QPoint(40, 150));
    }
    std::puts("the program went on");
    std::exit(3);
  });
  watch.start();

  if (!pressAction(exercise ? window.Numero(1) : window.LblSI)) {
    std::puts("no press action before the farewell window");
    return 2;
  }
  window.mnuOpzioni.action()->trigger();
  window.mnuEsci.action()->trigger();
  window.mnuEsci.action()->trigger();
  QCoreApplication::sendPostedEvents(window.mnuEsci.action(), QEvent::MetaCall);
  std::puts("the way in returned");
  return 4;
}
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tk::installAccessibility();
  if (qEnvironmentVariableIsSet(kRoute)) {
    return takeRoute(qEnvironmentVariable(kRoute));
  }
  TestCancello test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_cancello.moc"
