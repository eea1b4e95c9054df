// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <QWindow>

#include "tests/gamefixture.h"
#include "tests/optionsfixture.h"

// Drives the options command and its dialog through the main window, from when the command may be
// used to what accepted settings change. Each test builds its own window and hands withOptions a
// function that works the dialog while it is open; the result tells whether that happened.
// Settings are typed and accepted with Command1, then Avvio starts an exercise that shows their
// effect. Where exact numbers matter, Game feeds scripted random draws instead of chance.
class TestOpzioniGioco : public QObject {
  Q_OBJECT

 private slots:
  void commandOnlyOutsideAnExercise();
  void acceptedSettingsTakeEffectNextExercise();
  void speedTakesEffectAsTyped();
  void dialogStaysAboveTheMainWindow();
};

void TestOpzioniGioco::commandOnlyOutsideAnExercise() {
  Game game(exercise({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
  Contarelle& w = game.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QVERIFY(w.mnuOpzioni.Enabled());
  QVERIFY(withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));

  // Starts the exercise; from here until the right answer the command must stay off, in the
  // control and in the menu action behind it.
  click(w.LblSI);
  QVERIFY(!w.mnuOpzioni.Enabled());
  QVERIFY(!w.mnuOpzioni.action()->isEnabled());
  QVERIFY(!withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));
  click(w.Numero(2));  // a wrong answer changes nothing
  QVERIFY(!w.mnuOpzioni.Enabled());
  QVERIFY(!withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));

  click(w.Numero(1));  // solved
  QVERIFY(w.risolto());
  QVERIFY(w.mnuOpzioni.Enabled());
  QVERIFY(withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));
  click(w.Info);  // the invitation again
  QVERIFY(w.LblSI.Visible());
  QVERIFY(w.mnuOpzioni.Enabled());
  QVERIFY(withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));
}

void TestOpzioniGioco::acceptedSettingsTakeEffectNextExercise() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("0"));
    d.Command1->click();
  }));
  // Settings outlast an exercise, so three rounds must agree. NMax 12 gives 13 elements, the
  // template at index 0 plus thoughts 1 to 12, and Esatto brings the count back to 1.
  for (int round = 0; round < 3; ++round) {
    w.Avvio();
    QCOMPARE(w.Numero.count(), std::size_t(13));
    QCOMPARE(w.velX().size(), std::size_t(13));
    QCOMPARE(w.Operazione.Caption(), QStringLiteral("0 x 0"));
    QCOMPARE(w.Numero(1).Caption(), QStringLiteral("0"));
    w.Esatto();
    QCOMPARE(w.Numero.count(), std::size_t(1));
  }
  // Only NMax is retyped; 99 thoughts and the template make 100.
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtNMax, QStringLiteral("99"));
    d.Command1->click();
  }));
  w.Avvio();
  QCOMPARE(w.Numero.count(), std::size_t(100));
  w.Esatto();
}

void TestOpzioniGioco::speedTakesEffectAsTyped() {
  // Speed 20: a draw of 0.975 gives floor(19) - 10 = 9 twips a tick.
  std::vector<float> script = {0.65f, 0.75f};
  for (int i = 0; i < 7; ++i) {
    // Of each five draws, 0.05 accounts for the -9 below: 20 x 0.05 is 1, and 1 - 10 = -9.
    script.insert(script.end(), {0.975f, 0.05f, 0.035f, 0.5f, 0.5f});
  }
  Game game(script);
  Contarelle& w = game.window;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    // The leading blank is deliberate: the text must still count as 20.
    OptionsDialog::type(d.TxtVel, QStringLiteral(" 20"));
    d.Command1->click();
  }));
  w.Avvio();
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8"));
  for (std::size_t i = 1; i < w.velX().size(); ++i) {
    QCOMPARE(w.velX()[i], 9.0);
    QCOMPARE(w.velY()[i], -9.0);
  }
}

// The window system keeps the dialog, and the message it shows, above the
// window that opened it, and places them over it.
void TestOpzioniGioco::dialogStaysAboveTheMainWindow() {
  Contarelle w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QWindow* main = w.form().widget()->windowHandle();
  QWindow* dialog = nullptr;
  QWindow* dialogParent = nullptr;
  QWindow* messageParent = nullptr;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    dialog = d.window->windowHandle();
    dialogParent = dialog->transientParent();
    // Queued before the click on Command1, because the message runs its own event loop and the
    // click does not return until the message is answered.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      messageParent = box ? box->windowHandle()->transientParent() : nullptr;
      if (auto* message = qobject_cast<QMessageBox*>(box)) {
        message->button(QMessageBox::Ok)->click();
      }
    });
    OptionsDialog::type(d.TxtVel, QStringLiteral("5"));
    d.Command1->click();
    d.Command2->click();
  }));
  QCOMPARE(dialogParent, main);
  // Null here means no message box was up, which is told apart from one with the wrong parent.
  QVERIFY(messageParent);
  QCOMPARE(messageParent, dialog);
}

QTEST_MAIN(TestOpzioniGioco)
#include "tst_opzioni_gioco.moc"
