// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "toolkit/button.h"
#include "toolkit/messagebox.h"
#include "toolkit/textbox.h"
#include "toolkit/timer.h"

#include "tests/toolkitfixture.h"

using namespace fixture;

// Runs the toolkit's timers, text boxes, buttons, forms and message box in real windows and
// compares what the user would get with what is expected. Each test builds its own form, attaches
// the controls it needs, then drives them by key events, clipboard pastes, window calls or the
// event loop's time. Controls are declared after their form, so they are destroyed before it; one
// test reverses that on purpose. Calls that block, such as a modal show, are preceded by a
// single-shot timer whose handler looks at the window from inside the nested event loop, keeps its
// findings in locals and then closes the window so that the call can return.
class TestWindows : public QObject {
  Q_OBJECT

 private slots:
  void disablingTheTimerStopsTicksAtOnce();
  void timerWithoutIntervalNeverTicks();
  // Qt Test runs a slot ending in _data to fill the table for the slot of the same name, which
  // then runs once for each row. The two names must stay in step.
  void timerAndWindowGoInEitherOrder_data();
  void timerAndWindowGoInEitherOrder();
  void textBoxLimitsTypingAndPasting();
  void textBoxShowsLongerProgramTextWhole();
  void textBoxTakesAnyScriptSilently_data();
  void textBoxTakesAnyScriptSilently();
  void textBoxEditsWithinItsLimit_data();
  void textBoxEditsWithinItsLimit();
  void textBoxUndoKeepsTheLimit();
  void textBoxCountsWholeCharacters_data();
  void textBoxCountsWholeCharacters();
  void textBoxCarriesItsCaption();
  void enterAndEscClickTheirButtons();
  void formRaisesLoadOnceThenResize();
  void formUnloadCancelKeepsItOpen();
  void modalShowReturnsWhenUnloaded();
  void modalWindowStaysAboveItsOwner();
  void modalWindowTakesTheActivationBack_data();
  void modalWindowTakesTheActivationBack();
  void modalWindowIsPlacedOnceOverItsOwner();
  void messageBoxHasOneOkAndNoIcon();
};

// Covers two moments of disabling: from inside the timer's own handler, and from outside while a
// tick is waiting to be delivered.
void TestWindows::disablingTheTimerStopsTicksAtOnce() {
  tk::Form form(formDesign());
  tk::Timer timer(form, tk::TimerDesign{.name = QStringLiteral("Tempo")});
  int ticks = 0;
  timer.onTimer = [&] {
    ++ticks;
    // Disabling from within the tick being handled must stop the following one, so the count stays
    // at 1.
    timer.setEnabled(false);
  };
  timer.setInterval(5);
  timer.setEnabled(true);
  QTRY_COMPARE(ticks, 1);
  QTest::qWait(60);  // twelve intervals without a tick
  QCOMPARE(ticks, 1);

  // A tick that is already due when the timer is disabled never comes.
  ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.setInterval(1);
  timer.setEnabled(true);
  QTest::qSleep(20);  // twenty intervals pass with no event loop: the tick is due
  timer.setEnabled(false);
  // The wait runs the event loop again, which is when a tick left in the queue would reach the
  // handler and raise the count.
  QTest::qWait(30);
  QCOMPARE(ticks, 0);
  QVERIFY(!timer.isTicking());
}

// The design enables the timer but gives no interval. Being enabled is then not enough: the timer
// must report that it isn't ticking and never call its handler.
void TestWindows::timerWithoutIntervalNeverTicks() {
  tk::Form form(formDesign());
  tk::Timer timer(form, tk::TimerDesign{.name = QStringLiteral("Tempo"), .enabled = true});
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  QVERIFY(!timer.isTicking());
  QTest::qWait(30);  // a timer of no interval would tick at every pass of the event loop
  QCOMPARE(ticks, 0);
}

void TestWindows::timerAndWindowGoInEitherOrder_data() {
  QTest::addColumn<bool>("windowFirst");
  QTest::newRow("the timer, then its window") << false;
  QTest::newRow("the window, then its timer") << true;
}

// The window lists its timers among its objects, and whichever goes first,
// the other can still go: a timer left without its window never ticks.
void TestWindows::timerAndWindowGoInEitherOrder() {
  QFETCH(bool, windowFirst);
  auto form = std::make_unique<tk::Form>(formDesign());
  // With an interval and enabled set in the design, the timer starts without a further call.
  auto timer = std::make_unique<tk::Timer>(
      *form, tk::TimerDesign{.name = QStringLiteral("Tempo"), .interval = 5, .enabled = true});
  // The timer appears under the window's widget as a QTimer carrying the design's name. The same
  // lookup below shows that destroying the timer also takes it out of the window.
  QVERIFY(form->widget()->findChild<QTimer*>(QStringLiteral("Tempo")));
  int ticks = 0;
  timer->onTimer = [&] { ++ticks; };
  // At least one tick must come first; otherwise the zero counted after the window is gone would
  // prove nothing.
  QTRY_VERIFY(ticks > 0);
  if (windowFirst) {
    form.reset();
    QVERIFY(!timer->isTicking());
    // Enabling a timer that has outlived its window must be harmless and must not start it again.
    timer->setEnabled(true);
    ticks = 0;
    QTest::qWait(30);  // six intervals without a tick
    QCOMPARE(ticks, 0);
    timer.reset();
  } else {
    timer.reset();
    // The window is still alive here and must no longer list the destroyed timer, or it would be
    // left with a stale object when it goes in its turn.
    QVERIFY(!form->widget()->findChild<QTimer*>(QStringLiteral("Tempo")));
    form.reset();
  }
}

// Both ways in stop at three characters and keep the first ones: typing "12345" leaves "123",
// pasting "98765" leaves "987".
void TestWindows::textBoxLimitsTypingAndPasting() {
  tk::Form form(formDesign());
  tk::TextBox box(
      form,
      tk::TextBoxDesign{.name = QStringLiteral("TxtVel"), .box = {0, 0, 975, 600}, .maxLength = 3});
  // The text box's widget is a QLineEdit. The tests use it directly for what a user does, such as
  // moving the cursor or pasting, and read the result through the box.
  auto* edit = static_cast<QLineEdit*>(box.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QTest::keyClicks(edit, QStringLiteral("12345"));
  QCOMPARE(box.Text(), QStringLiteral("123"));

  // Emptied first so that the paste has all three places; in a full box nothing would be taken.
  edit->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
  edit->paste();
  QCOMPARE(box.Text(), QStringLiteral("987"));
}

// A letter of a script the box's font lacks is kept as typed and shown
// without a look through the system's other fonts, which wrote a line on
// standard error for each one tried (and took seconds where there are many).
void TestWindows::textBoxTakesAnyScriptSilently_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("Thaana") << QStringLiteral("\u0796");
  QTest::newRow("Thaana among digits") << QStringLiteral("1\u07962");
  QTest::newRow("Devanagari") << QStringLiteral("\u0915");
}

void TestWindows::textBoxTakesAnyScriptSilently() {
  QFETCH(QString, text);
  tk::Form form(formDesign());
  tk::TextBox box(
      form,
      tk::TextBoxDesign{.name = QStringLiteral("TxtVel"), .box = {0, 0, 975, 600}, .maxLength = 3});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  // Static because the handler below must be a plain function pointer, so its lambda can't capture
  // a local variable. It outlives each data row and is therefore cleared before use.
  static QStringList said;
  said.clear();
  const QtMessageHandler before = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
  // Typed one character a key, as an input method gives a letter no key
  // of the test's keyboard map has.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack.
    QApplication::sendEvent(edit, &press);
  }
  // Paints immediately. A mere update would be drawn later, after the handler is put back, and
  // messages from choosing a font would be missed.
  edit->repaint();
  // The earlier handler returns before the comparisons, so that a failure is reported in the usual
  // way and not collected in the list.
  qInstallMessageHandler(before);
  QCOMPARE(box.Text(), text);
  QCOMPARE(said, QStringList());
}

// The limit of 3 binds the user, not the program: setText keeps all four digits of "1000". Until
// the text is shortened, typing adds nothing.
void TestWindows::textBoxShowsLongerProgramTextWhole() {
  tk::Form form(formDesign());
  tk::TextBox box(
      form, tk::TextBoxDesign{
                .name = QStringLiteral("TxtMaxTab"), .box = {0, 0, 975, 600}, .maxLength = 3});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  box.setText(QStringLiteral("1000"));
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  edit->setFocus();
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_1);
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  // Backspace leaves "100", which is exactly at the limit, so the 7 and the 8 are both refused.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QStringLiteral("78"));
  QCOMPARE(box.Text(), QStringLiteral("100"));
}

// Each row gives the starting text, the selection or cursor, the input and the expected text and
// cursor. The rule behind the rows is that selected characters are removed first, and the input
// may then fill only the places left up to 3.
void TestWindows::textBoxEditsWithinItsLimit_data() {
  QTest::addColumn<QString>("shown");  // written by the program
  QTest::addColumn<int>("from");       // the user's selection, or the cursor when empty
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("paste");  // else typed, one key at a time
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("text");  // afterwards
  QTest::addColumn<int>("cursor");
  // A box of 3 characters.
  QTest::newRow("typing at the end of a full box") << "123" << 3 << 0 << false << "4"
                                                   << "123" << 3;
  QTest::newRow("typing in the middle") << "12" << 1 << 0 << false << "9"
                                        << "192" << 2;
  // The cursor moves on with each key: "1" becomes "21", then "231", with the cursor after the 3.
  QTest::newRow("typing at the start, then again") << "1" << 0 << 0 << false << "23"
                                                   << "231" << 2;
  QTest::newRow("typing over a selection") << "123" << 1 << 1 << false << "9"
                                           << "193" << 2;
  // Only one place is free, so just the 9 of "98765" goes in, between the 1 and the 2.
  QTest::newRow("pasting into the middle, cut to fit") << "12" << 1 << 0 << true << "98765"
                                                       << "192" << 2;
  // Replacing "12" frees two places, which take "98" in front of the remaining 3.
  QTest::newRow("pasting over a selection, cut to fit") << "123" << 0 << 2 << true << "987"
                                                        << "983" << 2;
  // "1000" shown in the same box: only shortening edits are taken.
  QTest::newRow("long: typing over one digit") << "1000" << 0 << 1 << false << "5"
                                               << "1000" << 1;
  // Two digits go and one comes, so "1000" becomes "500". That is within the limit, whereas
  // replacing a single digit would still leave four characters.
  QTest::newRow("long: typing over two digits") << "1000" << 0 << 2 << false << "5"
                                                << "500" << 1;
  QTest::newRow("long: typing at the end") << "1000" << 4 << 0 << false << "7"
                                           << "1000" << 4;
  // The outcome would again be four characters, so the paste is refused whole: the selected digit
  // stays and the cursor remains at the selection's end, 2.
  QTest::newRow("long: pasting over one digit") << "1000" << 1 << 1 << true << "5"
                                                << "1000" << 2;
  QTest::newRow("long: pasting over everything, cut to fit") << "1000" << 0 << 4 << true << "98765"
                                                             << "987" << 3;
  // Without the two selected zeros "10" is left, with room for one character: the first 9 goes in
  // after the 1, giving "190".
  QTest::newRow("long: pasting over two digits, cut to fit") << "1000" << 1 << 2 << true << "99"
                                                             << "190" << 2;
}

void TestWindows::textBoxEditsWithinItsLimit() {
  QFETCH(QString, shown);
  QFETCH(int, from);
  QFETCH(int, length);
  QFETCH(bool, paste);
  QFETCH(QString, input);
  QFETCH(QString, text);
  QFETCH(int, cursor);
  tk::Form form(formDesign());
  tk::TextBox box(
      form, tk::TextBoxDesign{
                .name = QStringLiteral("TxtMaxTab"), .box = {0, 0, 975, 600}, .maxLength = 3});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  form.widget()->activateWindow();
  // The box gets the keyboard focus only in an active window, so activation is awaited before
  // setFocus.
  QVERIFY(QTest::qWaitForWindowActive(form.widget()));
  box.setText(shown);
  QCOMPARE(box.Text(), shown);
  box.setFocus();
  if (length > 0) {
    // Selecting forwards leaves the cursor at the end of the selection. Rows whose input is
    // refused expect to find it there, as with 0 and 1 giving cursor 1.
    edit->setSelection(from, length);
  } else {
    edit->setCursorPosition(from);
  }
  if (paste) {
    QGuiApplication::clipboard()->setText(input);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(edit, input);
  }
  QCOMPARE(box.Text(), text);
  QCOMPARE(edit->cursorPosition(), cursor);
  // An edit never makes the text longer than the limit or than what the program wrote, whichever
  // is more: 3 for "123", 4 for "1000".
  QVERIFY(box.Text().size() <= std::max<qsizetype>(3, shown.size()));
}

// The limit counts code points, not UTF-16 units: "7" and a face are three units but fill a box of
// 2. A combining accent counts as one more. A paste is cut only between whole visible characters,
// so a letter never loses its accent.
void TestWindows::textBoxCountsWholeCharacters_data() {
  QTest::addColumn<int>("limit");
  QTest::addColumn<QString>("shown");  // the cursor at its end
  QTest::addColumn<bool>("paste");     // else typed, one character a key
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("text");                   // afterwards
  const QString face = QStringLiteral("\U0001F600");   // outside the basic plane: two UTF-16 units
  const QString accented = QStringLiteral("e\u0301");  // e and a combining acute accent
  QTest::newRow("typed: a face fills the second place") << 2 << "7" << false << face << "7" + face;
  QTest::newRow("pasted: a face fills the second place")
      << 2 << "7" << true << face + face << "7" + face;
  QTest::newRow("typed: a face where none fits") << 2 << "71" << false << face << "71";
  // The 1, the face and the 2 make three characters, so the 3 is dropped.
  QTest::newRow("pasted: cut after a face") << 3 << "1" << true << face + "23"
                                            << "1" + face + "2";
  QTest::newRow("typed: a letter and its accent")
      << 3 << "1" << false << accented << "1" + accented;
  // One place is left but the letter with its accent needs two, so neither goes in. Keeping the
  // bare e would change what was pasted.
  QTest::newRow("pasted: the accent stays with its letter")
      << 3 << "12" << true << accented << "12";
  // The 2 takes the second place; the accented letter would need the third and a fourth, so it is
  // left out whole.
  QTest::newRow("pasted: cut before a letter and its accent")
      << 3 << "1" << true << "2" + accented << "12";
  QTest::newRow("pasted: a letter and its accent that fit") << 3 << "1" << true << accented + "9"
                                                            << "1" + accented;
}

void TestWindows::textBoxCountsWholeCharacters() {
  QFETCH(int, limit);
  QFETCH(QString, shown);
  QFETCH(bool, paste);
  QFETCH(QString, input);
  QFETCH(QString, text);
  tk::Form form(formDesign());
  tk::TextBox box(
      form, tk::TextBoxDesign{
                .name = QStringLiteral("TxtNMax"), .box = {0, 0, 975, 600}, .maxLength = limit});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  form.widget()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.widget()));
  box.setText(shown);
  box.setFocus();
  edit->end(false);
  if (paste) {
    QGuiApplication::clipboard()->setText(input);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  } else {
    // One key a character, as a keyboard or an input method sends it: a
    // character outside the basic plane comes whole in one event.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, input);
    qsizetype from = 0;
    // The finder gives the end of each visible character and -1 after the last, which ends the
    // loop.
    for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
      const QString one = input.mid(from, to - from);
      // A visible character may hold several code points. The accented e is sent as two events,
      // first the letter and then the accent, while the face is sent as one event with both its
      // surrogates.
      for (const char32_t code : one.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&code, 1),
                            Qt::NoModifier);
      }
      from = to;
    }
  }
  QCOMPARE(box.Text(), text);
  // Cursor positions count UTF-16 units, as size() does, so after "7" and a face the cursor is at
  // 3 even though the limit is 2.
  QCOMPARE(edit->cursorPosition(), int(text.size()));
  // Nothing broken is left: every surrogate has its pair.
  QVERIFY(box.Text().isValidUtf16());
}

// Undo may bring back a text over the limit, since the program wrote it, but the limit applies
// again to the next key.
void TestWindows::textBoxUndoKeepsTheLimit() {
  tk::Form form(formDesign());
  tk::TextBox box(
      form, tk::TextBoxDesign{
                .name = QStringLiteral("TxtMaxTab"), .box = {0, 0, 975, 600}, .maxLength = 3});
  auto* edit = static_cast<QLineEdit*>(box.widget());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  form.widget()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.widget()));
  box.setText(QStringLiteral("1000"));
  box.setFocus();
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QCOMPARE(box.Text(), QStringLiteral("100"));
  // Undo brings back the program's text, redo the shorter one again.
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  edit->redo();
  QCOMPARE(box.Text(), QStringLiteral("100"));
  QTest::keyClicks(edit, QStringLiteral("7"));
  QCOMPARE(box.Text(), QStringLiteral("100"));
  // After an undo the limit still holds.
  edit->undo();
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  edit->setSelection(0, 1);
  // This would give "5000", still four characters, so the selected digit is kept.
  QTest::keyClicks(edit, QStringLiteral("5"));
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  edit->end(false);
  QTest::keyClicks(edit, QStringLiteral("0"));
  QCOMPARE(box.Text(), QStringLiteral("1000"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QStringLiteral("0"));
  QCOMPARE(box.Text(), QStringLiteral("100"));
}

// The name in the design becomes the widget's object name, while the description is what assistive
// technology reads as the name of the field.
void TestWindows::textBoxCarriesItsCaption() {
  tk::Form form(formDesign());
  tk::TextBox box(form, tk::TextBoxDesign{.name = QStringLiteral("TxtVel"),
                                          .description = QStringLiteral("Velocità dei pensieri"),
                                          .box = {0, 0, 975, 600},
                                          .maxLength = 3});
  QCOMPARE(box.widget()->objectName(), QStringLiteral("TxtVel"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.widget());
  QVERIFY(accessible);
  QCOMPARE(accessible->role(), QAccessible::EditableText);
  QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Velocità dei pensieri"));
}

// Return in the text box clicks the Default button and Escape the Cancel one. With the focus on
// the Cancel button, Return clicks that button instead of the default, hence "cancel" twice.
void TestWindows::enterAndEscClickTheirButtons() {
  tk::Form form(formDesign());
  tk::TextBox box(form,
                  tk::TextBoxDesign{
                      .name = QStringLiteral("TxtNMax"), .box = {0, 0, 975, 600}, .maxLength = 2});
  const tk::ButtonDesign ok{.name = QStringLiteral("Command1"),
                            .box = {0, 900, 1455, 735},
                            .role = tk::ButtonRole::Default};
  const tk::ButtonDesign cancel{.name = QStringLiteral("Command2"),
                                .box = {1500, 900, 1455, 735},
                                .role = tk::ButtonRole::Cancel};
  tk::Button okButton(form, ok);
  tk::Button cancelButton(form, cancel);
  QStringList pressed;
  okButton.onClick = [&] { pressed << QStringLiteral("ok"); };
  cancelButton.onClick = [&] { pressed << QStringLiteral("cancel"); };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  form.widget()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.widget()));

  box.setFocus();
  QTest::keyClick(box.widget(), Qt::Key_Return);
  QTest::keyClick(box.widget(), Qt::Key_Escape);
  cancelButton.widget()->setFocus();
  QTest::keyClick(cancelButton.widget(), Qt::Key_Return);
  QCOMPARE(pressed, QStringList({"ok", "cancel", "cancel"}));
}

// Load comes before the first Resize and is raised once, although load() is called explicitly and
// show() follows it.
void TestWindows::formRaisesLoadOnceThenResize() {
  tk::Form form(formDesign());
  QStringList events;
  form.onLoad = [&] { events << QStringLiteral("Load"); };
  form.onResize = [&] { events << QStringLiteral("Resize"); };
  form.load();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QCOMPARE(events.value(0), QStringLiteral("Load"));
  QCOMPARE(events.count(QStringLiteral("Load")), 1);
  QVERIFY(events.count(QStringLiteral("Resize")) >= 1);
  QCOMPARE(form.host()->size(), QSize(400, 300));
  // Width and Height include the window's frame and are in units of 15 to a pixel: 400 by 300
  // pixels inside gives at least 6000 by 4500.
  QVERIFY(form.Width() >= 6000);
  QVERIFY(form.Height() >= 4500);

  const int resizes = events.count(QStringLiteral("Resize"));
  form.widget()->resize(500, 400);
  // The window system may apply a new size later, so the test waits for a further Resize before it
  // reads the width.
  QTRY_VERIFY(events.count(QStringLiteral("Resize")) > resizes);
  QCOMPARE(form.Width(), float(form.widget()->frameGeometry().width() * 15));
}

// Setting cancel in the handler makes close() leave the window visible. The next close asks again,
// so two attempts give two Unloads.
void TestWindows::formUnloadCancelKeepsItOpen() {
  tk::Form form(formDesign());
  int unloads = 0;
  bool refuse = true;
  form.onUnload = [&](bool& cancel) {
    ++unloads;
    cancel = refuse;
  };
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  form.widget()->close();
  QVERIFY(form.widget()->isVisible());
  refuse = false;
  form.widget()->close();
  QVERIFY(!form.widget()->isVisible());
  QCOMPARE(unloads, 2);
}

void TestWindows::modalShowReturnsWhenUnloaded() {
  tk::Form form(formDesign());
  bool wasModal = false;
  // Must be set before showModal, which blocks. The handler runs in the modal event loop and its
  // unload is what lets the call return.
  QTimer::singleShot(20, [&] {
    wasModal = form.widget()->isModal() && form.widget()->isVisible();
    form.unload();
  });
  form.showModal();
  QVERIFY(wasModal);
  QVERIFY(!form.widget()->isVisible());
}

void TestWindows::modalWindowStaysAboveItsOwner() {
  tk::Form owner(formDesign());
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
  tk::FormDesign design = formDesign();
  design.border = tk::BorderStyle::FixedSingle;
  tk::Form form(design);
  QWindow* parent = nullptr;
  QTimer::singleShot(20, [&] {
    // Read while the window is on show: this is the window system's relation between the two
    // windows, apart from Qt's parent widgets.
    parent = form.widget()->windowHandle()->transientParent();
    form.unload();
  });
  form.showModal(&owner);
  QCOMPARE(parent, owner.widget()->windowHandle());
  // The owner is not the modal window's parent widget: it neither owns nor
  // hides it.
  QCOMPARE(form.widget()->parentWidget(), nullptr);
}

// The window it blocks takes no clicks and drops the keys typed to it: a
// click there, which makes that window the active one, must give the
// activation back to the modal window at once, and bring it back if it was
// minimised.
void TestWindows::modalWindowTakesTheActivationBack_data() {
  QTest::addColumn<bool>("minimised");
  QTest::newRow("shown") << false;
  QTest::newRow("minimised") << true;
}

void TestWindows::modalWindowTakesTheActivationBack() {
  QFETCH(bool, minimised);
  tk::Form owner(formDesign());
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
  tk::Form form(formDesign());  // a sizable window: it may be minimised
  bool ownerWasActive = false;
  bool back = false;
  QTimer::singleShot(20, [&] {
    if (QTest::qWaitForWindowActive(form.widget())) {
      if (minimised) {
        form.widget()->setWindowState(Qt::WindowMinimized);
      }
      owner.widget()->activateWindow();
      // Records that the owner really became active. Without this step the modal window might
      // simply never have lost the activation, and the next check would pass for the wrong reason.
      ownerWasActive = QTest::qWaitFor([&] { return owner.widget()->isActiveWindow(); });
      back = QTest::qWaitFor(
          [&] { return form.widget()->isActiveWindow() && !form.widget()->isMinimized(); });
    }
    // Outside the condition, so that showModal returns even if the window never became active.
    form.unload();
  });
  form.showModal(&owner);
  QVERIFY(ownerWasActive);
  QVERIFY(back);
}

// Centred with its frame, which it takes to be its owner's, before it is
// mapped: every place it is told of is that one, none after.
void TestWindows::modalWindowIsPlacedOnceOverItsOwner() {
  tk::Form owner(formDesign());
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
  // The frame's size is known only once the window system has reported it; until then both
  // rectangles are equal. The modal window relies on its owner's frame, so it mustn't be shown
  // earlier.
  QTRY_VERIFY(owner.widget()->frameGeometry() != owner.widget()->geometry());
  tk::FormDesign design = formDesign();
  design.clientWidth = 3000;
  design.clientHeight = 1500;
  tk::Form form(design);
  struct Places : QObject {
    QList<QPoint> seen;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Move) {
        seen << static_cast<QMoveEvent*>(event)->pos();
      }
      // False lets the event go on to the widget; the filter only records the positions.
      return false;
    }
  } places;
  // Installed before the window is shown, so that the very first move is seen too.
  form.widget()->installEventFilter(&places);
  QRect outer;
  bool exposed = false;
  QTimer::singleShot(20, [&] {
    exposed = QTest::qWaitForWindowExposed(form.widget());
    // Delivers moves that are still queued, so that a late second placement would be caught.
    QCoreApplication::processEvents();
    outer = form.widget()->windowHandle()->frameGeometry();
    form.unload();
  });
  form.showModal(&owner);
  QVERIFY(exposed);
  QVERIFY(!places.seen.isEmpty());
  for (const QPoint& place : places.seen) {
    QCOMPARE(place, places.seen.first());
  }
  const QRect screen = form.widget()->screen()->availableGeometry();
  // The centre is compared with that of the screen's available area. The doubled difference may be
  // 2, so one pixel off passes (959 against 960) and two pixels off fails with 4.
  QVERIFY2(std::abs(2 * outer.center().x() - 2 * screen.center().x()) <= 2 &&
               std::abs(2 * outer.center().y() - 2 * screen.center().y()) <= 2,
           qPrintable(QStringLiteral("%1,%2 %3x%4")
                          .arg(outer.x())
                          .arg(outer.y())
                          .arg(outer.width())
                          .arg(outer.height())));
}

void TestWindows::messageBoxHasOneOkAndNoIcon() {
  tk::Form form(formDesign());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
  QString text, title;
  int buttons = 0;
  // This and the next value start as the opposite of what is expected, so the test fails if the
  // handler never fills them in.
  QMessageBox::Icon icon = QMessageBox::Warning;
  bool okHasIcon = true;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    text = box->text();
    title = box->windowTitle();
    buttons = int(box->buttons().size());
    icon = box->icon();
    okHasIcon = !box->button(QMessageBox::Ok)->icon().isNull();
    // The click ends the blocking messageBox call, so everything is read from the box beforehand.
    box->button(QMessageBox::Ok)->click();
  });
  tk::messageBox(form.widget(), QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!"),
                 QStringLiteral("Numerandia"));
  QCOMPARE(text, QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!"));
  QCOMPARE(title, QStringLiteral("Numerandia"));
  QCOMPARE(buttons, 1);
  QCOMPARE(icon, QMessageBox::NoIcon);
  QVERIFY(!okHasIcon);
}

// Creates the QApplication that widgets need before running the tests.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
